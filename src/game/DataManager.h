#pragma once
// Changes to the saved player record. Every change only marks the record dirty; the game controller
// writes a dirty record once per frame (CheckSave), so several changes in a frame make one write.
#include <string>

#include "board/BallKinds.h"
#include "game/DataSave.h"

class DataManager {
public:
    static constexpr std::string_view SaveKey = "GAME";
    static constexpr std::string_view TypeName = "DataSave";
    // Where an unreadable saved text is kept before the record falls back to the new-player values.
    static constexpr std::string_view BackupKey = "GAMEDataSave.unreadable";
    // A record larger than this is not read but kept aside (a real one, every level starred, is ~40 KB).
    static constexpr size_t kMaxRecordBytes = 4u << 20;

    void Init();
    void Load();
    void Save();
    void CheckSave();
    bool IsDirty() const { return mIsDirty; }

    const DataSave& Data() const { return mData; }
    int Lv() const { return mData.lv; }
    void SetLv(int v);
    int preLv() const { return mData.preLv; }
    void SetPreLv(int v);
    bool isFistTX() const { return mData.isFistTX; }
    void SetIsFistTX(bool v);
    bool isFirstGame() const { return mData.isFirstGame; }
    void SetFirstGame();

    void LvStarLevelDirty(int lv, int star);
    int GetStarByLv(int lv) const;
    void PropDirty(E_PropType type, int offsetNum, bool refresh);
    int GetPropNumByType(E_PropType type);
    bool IsCanUseProp(E_PropType type);

    static std::string PropKey(E_PropType type) { return "prop_" + std::string(PropTypeName(type)); }
    static std::string StarKey(int lv) { return "star_" + std::to_string(lv); }

private:
    void KeepUnreadable(const std::string& text);

    DataSave mData;
    bool mIsDirty = false;
};
