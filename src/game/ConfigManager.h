#pragma once
// The level table and the level record, ball count and map of the level being played, with the
// mapping of level indexes beyond the table onto its later levels (colours rotated).
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "csv/CsvRecord.h"

struct CSVLevelData {
    int level = 1;
    int ballNum = 1;
    std::string map;

    static constexpr auto CsvFields() {
        using QevUtils::EasyCSV::CsvField;
        return std::tuple{CsvField{"level", &CSVLevelData::level},
                          CsvField{"ballNum", &CSVLevelData::ballNum}, CsvField{"map", &CSVLevelData::map}};
    }
};

class ConfigManager {
public:
    static constexpr int LevelCount = 1009;
    static constexpr int LevelCyclicNum = 170;
    static constexpr std::string_view LevelTableName = "CSVLevel";
    static constexpr std::string_view TableListPath = "CSVRoot/CSVRoot";

    // Loads the tables of "CSVRoot/CSVRoot" once per process; later managers take the levels read then.
    void Init();
    bool hasLoaded() const { return loaded_; }
    // Registers tables given as (asset name, text), replacing tables of the same name, and reads the
    // level table from them: for tools and tests.
    void LoadTables(const std::vector<std::pair<std::string, std::string>>& tables);

    // Plays `record` for every level index instead of the table (maps given to the simulator).
    void SetCustomLevel(std::optional<CSVLevelData> record) {
        custom_ = std::move(record);
        lastMap_.clear();
    }
    bool HasCustomLevel() const { return custom_.has_value(); }

    int LevelTrueCount() const { return static_cast<int>(levelData_.size()); }
    const std::vector<CSVLevelData>& levelData() const { return levelData_; }

    // The level index to configure: GameData::mLv, first lowered from 1009 (the "all passed" marker)
    // to 1008 in GameData itself.
    int GameData_lv();
    // The first record whose `level` is `index`; null (logged) when none has it.
    const CSVLevelData* GetDataForIndex(int index) const;
    const CSVLevelData* GetLevelDataForIndex(int index) const;
    // Which table level a level index plays (the index itself inside the table).
    int MappedLevelIndex(int index) const;

    int ballNum();
    const std::string& map();
    void ResetLastMap() { lastMap_.clear(); }
    std::string ReplaceMapStr(const std::string& mapStr);
    // The balls of the current map: characters other than '0' in cells that exist (the ignored
    // eleventh character of an even line is not a ball).
    int allBallNum();

    static std::vector<int> GetRandomSequence2(int total, int n);
    // Colour rotation of cycled levels, unconditionally (ReplaceMapStr applies it beyond the table).
    static std::string RotateColours(const std::string& mapStr);
    static int CountMapBalls(std::string_view mapStr);

private:
    void ReadLevelTable();

    bool loaded_ = false;
    std::vector<CSVLevelData> levelData_;
    std::optional<CSVLevelData> custom_;
    std::string lastMap_;
};
