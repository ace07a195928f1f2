#include "game/DataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/GameEvents.h"
#include "game/SaveManager.h"

using engine::PlayerPrefs;

namespace engine {

void JsonCodec<DataSave::WithDrawList>::Write(JsonValue& out, const DataSave::WithDrawList& value) {
    value.OnBeforeSerialize();
    out = JsonValue::object();
    JsonCodec<std::vector<std::string>>::Write(out["keys"], value.keys);
    JsonCodec<std::vector<int>>::Write(out["values"], value.values);
}

bool JsonCodec<DataSave::WithDrawList>::Read(const JsonValue& in, DataSave::WithDrawList& value,
                                             JsonReadContext& ctx) {
    if (!in.is_object()) {
        ctx.WrongType("an object with keys and values", in);
        return false;
    }
    std::vector<std::string> keys;
    std::vector<int> values;
    if (auto it = in.find("keys"); it != in.end()) {
        JsonReadContext::Scope scope(ctx, "keys");
        JsonCodec<std::vector<std::string>>::Read(*it, keys, ctx);
    }
    if (auto it = in.find("values"); it != in.end()) {
        JsonReadContext::Scope scope(ctx, "values");
        JsonCodec<std::vector<int>>::Read(*it, values, ctx);
    }
    value.keys = std::move(keys);
    value.values = std::move(values);
    value.OnAfterDeserialize();
    return true;
}

} // namespace engine

void DataManager::Init() {
    mData = DataSave{};
    mIsDirty = false;
    Load();
}

namespace {

// Records are logged by their start only: a damaged one may be huge.
constexpr size_t kLoggedRecordChars = 200;

std::string LoggedPrefix(const std::string& text) {
    if (text.size() <= kLoggedRecordChars)
        return text;
    return text.substr(0, kLoggedRecordChars) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A saved level outside what the game offers (a damaged or edited record) is brought inside; the
// "all passed" marker one past the last level is kept.
int ClampSavedLevel(int lv, const char* field) {
    const int clamped = std::clamp(lv, 0, ConfigManager::LevelCount);
    if (clamped != lv)
        engine::Log::Warn("DataManager: saved {} {} is outside 0..{}; {} is used", field, lv,
                          ConfigManager::LevelCount, clamped);
    return clamped;
}

} // namespace

void DataManager::Load() {
    const std::string text = SaveManager::LoadText(SaveKey, TypeName);
    engine::Log::Info("LOAD JSON:{}{}:{}", SaveKey, TypeName, LoggedPrefix(text));
    if (text.empty())
        return; // a new player keeps the new-player record
    if (text.size() > kMaxRecordBytes) {
        // Far beyond any real player's record: reading it would stall the start for a long time.
        engine::Log::Error("DataManager: the saved record {}{} is {} bytes, over the limit of {}; not read",
                           SaveKey, TypeName, text.size(), kMaxRecordBytes);
        KeepUnreadable(text);
        mData = DataSave{};
        return;
    }
    int problems = 0;
    std::optional<DataSave> loaded =
        SaveManager::LoadFromJson<DataSave>(std::string(SaveKey) + std::string(TypeName), text, problems);
    if (loaded) {
        // Fields that did not read keep their defaults, and the next save would write those over the
        // stored values: keep the stored text aside first.
        if (problems > 0)
            KeepUnreadable(text);
        mData = std::move(*loaded);
        mData.lv = ClampSavedLevel(mData.lv, "lv");
        mData.preLv = ClampSavedLevel(mData.preLv, "preLv");
        return;
    }
    // The stored text cannot be read: keep it aside so nothing is lost, play on with the new-player
    // record, and leave the entry itself alone until the record is next changed.
    KeepUnreadable(text);
    mData = DataSave{};
}

void DataManager::KeepUnreadable(const std::string& text) {
    const std::string base(BackupKey);
    std::string key = base;
    for (int i = 2; PlayerPrefs::HasKey(key); ++i) {
        if (PlayerPrefs::GetString(key) == text)
            return; // already kept
        key = base + "." + std::to_string(i);
    }
    PlayerPrefs::SetString(key, text);
    engine::Log::Error("DataManager: the saved record {}{} does not read cleanly; what could be read is used "
                       "and the stored text is kept under \"{}\"",
                       SaveKey, TypeName, key);
}

void DataManager::Save() {
    SaveManager::Save(SaveKey, TypeName, mData);
}

void DataManager::CheckSave() {
    if (!mIsDirty)
        return;
    mIsDirty = false;
    Save();
}

void DataManager::SetLv(int v) {
    mData.lv = v;
    mIsDirty = true;
}

void DataManager::SetPreLv(int v) {
    mData.preLv = v;
    mIsDirty = true;
}

void DataManager::SetIsFistTX(bool v) {
    mData.isFistTX = v;
    mIsDirty = true;
}

void DataManager::SetFirstGame() {
    mData.isFirstGame = false;
    mIsDirty = true;
}

void DataManager::LvStarLevelDirty(int lv, int star) {
    const std::string key = StarKey(lv);
    const int* stored = mData.levelStarRecord.Find(key);
    if (stored && *stored >= star)
        return;
    mData.levelStarRecord.Set(key, star);
    mIsDirty = true;
}

int DataManager::GetStarByLv(int lv) const {
    const int* stored = mData.levelStarRecord.Find(StarKey(lv));
    return stored ? *stored : 0;
}

void DataManager::PropDirty(E_PropType type, int offsetNum, bool refresh) {
    if (type == E_PropType::Other)
        return;
    if (offsetNum < 0 && App::InfiniteProp())
        return;
    const std::string key = PropKey(type);
    if (int* v = mData.propData.Find(key)) {
        *v += offsetNum;
    } else {
        mData.propData.Add(key, offsetNum);
    }
    mIsDirty = true;
    if (refresh)
        GameEvents::Raise(QevEvents::GlobalEvents::PropData_Dirty);
}

int DataManager::GetPropNumByType(E_PropType type) {
    if (type == E_PropType::Other)
        return 0;
    if (const int* v = mData.propData.Find(PropKey(type)))
        return *v;
    PropDirty(type, 0, false);
    return 0;
}

bool DataManager::IsCanUseProp(E_PropType type) {
    return App::InfiniteProp() || GetPropNumByType(type) > 0;
}
