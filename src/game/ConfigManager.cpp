/*
 * Supplies level records and what is derived from them, such as ball counts and map text. Init()
 * or LoadTables() registers the CSV texts, and ReadLevelTable() turns one of them into levelData_.
 * A request then runs from the player's level through MappedLevelIndex() to a record, and levels
 * past the table get their map colours rotated. A custom level, when set, bypasses that path.
 */
#include "game/ConfigManager.h"

#include <array>

#include "csv/CsvHelper.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "foundation/utils/MyRandom.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/LevelTables.h"

using QevUtils::MyRandom;
using QevUtils::EasyCSV::CsvHelper;

namespace {
// The level table of the assets, read once per process (later managers share it).
std::optional<std::vector<CSVLevelData>>& ProcessLevels() {
    static std::optional<std::vector<CSVLevelData>> levels;
    // Read again after a reset: a test may give other tables.
    static const bool kept = engine::ProcessState::Register(
        "level table", [] { ProcessLevels().reset(); }, engine::ResetOrder::kGame);
    (void)kept;
    return levels;
}
} // namespace

void ConfigManager::Init() {
    if (loaded_)
        return;
    if (ProcessLevels()) {
        loaded_ = true;
        levelData_ = *ProcessLevels();
        return;
    }
    const auto tables = LevelTables::ReadTableList(TableListPath);
    loaded_ = true;
    for (const auto& [name, text] : tables) {
        // A table already registered under this name is kept, so one supplied earlier wins over
        // the text read here.
        if (!CsvHelper::Contains(name))
            CsvHelper::Create(name, text, true, true);
    }
    ReadLevelTable();
    ProcessLevels() = levelData_;
}

// Leaves ProcessLevels() alone, so these levels stay with this manager; a later Init() on it
// returns at once.
void ConfigManager::LoadTables(const std::vector<std::pair<std::string, std::string>>& tables) {
    loaded_ = true;
    for (const auto& [name, text] : tables)
        CsvHelper::Create(name, text, true, true);
    ReadLevelTable();
}

void ConfigManager::ReadLevelTable() {
    levelData_ = CsvHelper::ConvertToList<CSVLevelData>(LevelTableName, 2);
    if (levelData_.empty())
        engine::Log::Error("ConfigManager: the level table \"{}\" has no levels", LevelTableName);
    if (!levelData_.empty() && LevelTrueCount() <= LevelCyclicNum) {
        engine::Log::Warn("ConfigManager: the level table has {} levels, not more than {}; levels beyond it "
                          "are drawn from the whole table",
                          LevelTrueCount(), LevelCyclicNum);
    }
}

// The correction is written back to the shared game data, so other readers see it too.
int ConfigManager::GameData_lv() {
    GameData& data = App::GameData();
    if (data.mLv == LevelCount)
        data.mLv = LevelCount - 1;
    return data.mLv;
}

// Matches the record's own level field, not its position. The pointer leads into levelData_ and
// must not be kept across a reload.
const CSVLevelData* ConfigManager::GetDataForIndex(int index) const {
    for (const CSVLevelData& d : levelData_) {
        if (d.level == index)
            return &d;
    }
    engine::Log::Error("ConfigManager: no level record for level index {}", index);
    return nullptr;
}

// Seeding with the index makes the choice repeatable. The draw for index - 1 is repeated as a, and
// an equal b steps back by one: if both are 42 the result is 41, if both are 0 it wraps to n - 1.
// ResetSeed() leaves the shared generator unseeded, so a seed set by a caller is lost.
int ConfigManager::MappedLevelIndex(int index) const {
    const int n = LevelTrueCount();
    if (index < n || n == 0)
        return index;
    // A table too short for the cycle range draws from all of it rather than from missing levels.
    const int low = n > LevelCyclicNum ? LevelCyclicNum : 0;
    MyRandom::SetSeed(index - 1);
    const int a = MyRandom::Range(low, n);
    MyRandom::ResetSeed();
    MyRandom::SetSeed(index);
    int b = MyRandom::Range(low, n);
    MyRandom::ResetSeed();
    if (b == a)
        b = b - 1;
    if (b < 0)
        b = n - 1;
    return b;
}

const CSVLevelData* ConfigManager::GetLevelDataForIndex(int index) const {
    if (custom_)
        return &*custom_;
    return GetDataForIndex(MappedLevelIndex(index));
}

int ConfigManager::ballNum() {
    const CSVLevelData* d = GetLevelDataForIndex(GameData_lv());
    return d ? d->ballNum : 1;
}

// Once filled, lastMap_ is returned whatever the current level, until it is emptied. A missing
// record leaves it empty, so the next call looks again.
const std::string& ConfigManager::map() {
    if (!lastMap_.empty())
        return lastMap_;
    const CSVLevelData* d = GetLevelDataForIndex(GameData_lv());
    lastMap_ = d ? ReplaceMapStr(d->map) : std::string();
    return lastMap_;
}

std::string ConfigManager::ReplaceMapStr(const std::string& mapStr) {
    if (custom_ || GameData_lv() < LevelTrueCount())
        return mapStr;
    return RotateColours(mapStr);
}

std::string ConfigManager::RotateColours(const std::string& mapStr) {
    // Two passes through placeholders so that no letter is replaced twice.
    static constexpr std::array<char, 5> lower = {'a', 'b', 'c', 'd', 'e'};
    static constexpr std::array<char, 5> upper = {'A', 'B', 'C', 'D', 'E'};
    // The map must not contain these placeholder characters itself, since the second pass would
    // turn them into letters. Example: "aBe0" becomes "bCa0".
    static constexpr std::array<char, 5> lowerHold = {33, 64, 35, 36, 37};
    static constexpr std::array<char, 5> upperHold = {94, 38, 42, 40, 41};
    static constexpr std::array<char, 5> lowerTo = {'b', 'c', 'd', 'e', 'a'};
    static constexpr std::array<char, 5> upperTo = {'B', 'C', 'D', 'E', 'A'};
    std::string s = mapStr;
    auto replaceAll = [&s](char from, char to) {
        for (char& c : s) {
            if (c == from)
                c = to;
        }
    };
    for (size_t i = 0; i < 5; ++i) {
        replaceAll(lower[i], lowerHold[i]);
        replaceAll(upper[i], upperHold[i]);
    }
    for (size_t i = 0; i < 5; ++i) {
        replaceAll(lowerHold[i], lowerTo[i]);
        replaceAll(upperHold[i], upperTo[i]);
    }
    return s;
}

// Reads rows of 11 cells, at most 80 rows, skipping the last cell of even rows. Twenty-two '1'
// characters give 11 + 10 = 21.
int ConfigManager::CountMapBalls(std::string_view mapStr) {
    int count = 0;
    for (size_t i = 0; i < mapStr.size() && i < 880; ++i) {
        const size_t line = i / 11 + 1;
        if (line % 2 == 0 && i % 11 == 10)
            continue;
        if (mapStr[i] != '0')
            ++count;
    }
    return count;
}

int ConfigManager::allBallNum() {
    const ScreenFlags& flags = App::ScreenFlags();
    // While the editor test-plays a board, that board is what is laid out.
    if (flags.TryPlayFlag)
        return CountMapBalls(flags.LastEditBoard);
    return CountMapBalls(map());
}

// Draws without repeats by moving the last unused number into the gap. With total 5 and r drawn as
// 1 twice, seq[1] becomes 4 after the first, so the result is 1, 4. A total of zero or less gives
// an empty list.
std::vector<int> ConfigManager::GetRandomSequence2(int total, int n) {
    std::vector<int> seq(static_cast<size_t>(total > 0 ? total : 0));
    for (int i = 0; i < total; ++i)
        seq[static_cast<size_t>(i)] = i;
    std::vector<int> result;
    if (n > total)
        n = total;
    for (int i = 0; i < n; ++i) {
        const int r = MyRandom::Range(0, total - i);
        result.push_back(seq[static_cast<size_t>(r)]);
        seq[static_cast<size_t>(r)] = seq[static_cast<size_t>(total - i - 1)];
    }
    return result;
}
