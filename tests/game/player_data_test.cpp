// The saved player record: its JSON form, the dirty-flag saving, and unreadable saves.
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "game/SaveManager.h"
#include "game_fixture.h"

namespace {

// Written exactly as the game saves it, without spaces and with the fields in saving order,
// because the test compares the whole text. The maps are stored as parallel lists of keys and
// values.
constexpr const char* kExample =
    R"({"propData":{"keys":["prop_Bomb","prop_Laser","prop_Colouring","prop_Flash"],"values":[1,2,0,0]},)"
    R"("levelStarRecord":{"keys":["star_0","star_1"],"values":[3,2]},"lv":2,"preLv":1,"isFirstGame":false,)"
    R"("isFistTX":false})";

class PlayerData : public GameFixture {
protected:
    DataManager& dm() { return App::DataManager(); }
    std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
};

TEST_F(PlayerData, TheExampleRecordLoadsAndSavesBackToTheSameText) {
    engine::PlayerPrefs::SetString("GAMEDataSave", kExample);
    dm().Init();
    EXPECT_EQ(dm().Lv(), 2);
    EXPECT_EQ(dm().preLv(), 1);
    EXPECT_FALSE(dm().isFirstGame());
    EXPECT_EQ(dm().GetPropNumByType(E_PropType::Laser), 2);
    EXPECT_EQ(dm().GetStarByLv(0), 3);
    EXPECT_EQ(dm().GetStarByLv(1), 2);
    // Level 7 has no entry and reads as 0. As the text saved below is unchanged, asking for the
    // stars of an unknown level adds nothing to the record.
    EXPECT_EQ(dm().GetStarByLv(7), 0);
    dm().Save();
    EXPECT_EQ(Stored("GAMEDataSave"), kExample);
}

TEST_F(PlayerData, ARecordEntryCountsAsSavedOnlyWhenItHoldsText) {
    EXPECT_FALSE(SaveManager::HasSave("GAME", "DataSave"));
    // An entry that exists but is empty is treated like a missing one.
    engine::PlayerPrefs::SetString("GAMEDataSave", "");
    EXPECT_FALSE(SaveManager::HasSave("GAME", "DataSave"));
    DataSave record;
    record.lv = 7;
    record.preLv = 6;
    // The store key is the two names joined, here "GAMEDataSave", which is why the entry can be
    // read back directly below.
    SaveManager::Save("GAME", "DataSave", record);
    EXPECT_TRUE(SaveManager::HasSave("GAME", "DataSave"));
    EXPECT_FALSE(SaveManager::HasSave("GAME", "TimeData"));
    // The JSON text of a record is what the entry holds, and it reads back to the same record.
    const std::string text = SaveManager::SaveAsJson(record);
    EXPECT_EQ(Stored("GAMEDataSave"), text);
    const auto back = SaveManager::LoadFromJson<DataSave>("GAMEDataSave", text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->lv, 7);
    EXPECT_EQ(back->preLv, 6);
}

TEST_F(PlayerData, ANewPlayerHasEmptyMapsUntilTheCountersAreLookedUp) {
    dm().Init();
    EXPECT_EQ(dm().Data().propData.Count(), 0u);
    EXPECT_TRUE(dm().isFirstGame());
    EXPECT_FALSE(dm().IsDirty());
    // This lookup is not a pure read. A prop without an entry gets one with 0, and that marks the
    // record dirty, so even showing a counter can lead to a save.
    EXPECT_EQ(dm().GetPropNumByType(E_PropType::Flash), 0);
    EXPECT_TRUE(dm().Data().propData.ContainsKey("prop_Flash"));
    EXPECT_TRUE(dm().IsDirty());
}

TEST_F(PlayerData, StarsKeepTheBest) {
    dm().Init();
    dm().LvStarLevelDirty(4, 3);
    // Clears the dirty flag, so the check after the next call shows that a worse result (2 after
    // 3) changes nothing and causes no write.
    dm().CheckSave();
    dm().LvStarLevelDirty(4, 2);
    EXPECT_FALSE(dm().IsDirty());
    EXPECT_EQ(dm().GetStarByLv(4), 3);
    dm().LvStarLevelDirty(5, 1);
    dm().LvStarLevelDirty(5, 2);
    EXPECT_EQ(dm().GetStarByLv(5), 2);
}

TEST_F(PlayerData, SeveralChangesInAFrameMakeOneWrite) {
    dm().Init();
    GameManager gm;
    // Reset after the setup so that only writes caused by the two prop changes are counted.
    store->ResetCounters();
    dm().PropDirty(E_PropType::Bomb, 2, true);
    dm().PropDirty(E_PropType::Laser, 1, true);
    gm.Update();
    // The first Update writes both changes together and clears the flag, so this second one must
    // find nothing to save. The events are not merged: each change raises its own.
    gm.Update();
    EXPECT_EQ(store->writeCount("GAMEDataSave"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "PropData_Dirty"), 2);
}

TEST_F(PlayerData, TheRecordSurvivesARestart) {
    dm().Init();
    dm().PropDirty(E_PropType::Colouring, 3, false);
    dm().SetLv(12);
    dm().LvStarLevelDirty(11, 2);
    dm().CheckSave();
    App::Reset();
    // App::Reset stands for the restart. The same memory store is put back so that the new
    // DataManager reads what the old one wrote.
    engine::PlayerPrefs::SetStore(store);
    App::DataManager().Init();
    EXPECT_EQ(App::DataManager().Lv(), 12);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Colouring), 3);
    EXPECT_EQ(App::DataManager().GetStarByLv(11), 2);
}

// One unreadable save text. The name becomes the suffix of the test's name, where googletest
// accepts only letters, digits and underscores.
struct BadCase {
    const char* name;
    const char* text;
};

class UnreadableSave : public PlayerData, public ::testing::WithParamInterface<BadCase> {};

// Init copies the bad text to the backup key and starts from new-player values, but leaves the
// original entry alone. Only a change followed by CheckSave replaces that entry, and the backup
// outlives the write.
TEST_P(UnreadableSave, IsKeptAsideAndTheNewPlayerRecordIsUsed) {
    const std::string bad = GetParam().text;
    engine::PlayerPrefs::SetString("GAMEDataSave", bad);
    dm().Init();
    EXPECT_EQ(dm().Lv(), 0);
    EXPECT_TRUE(dm().isFirstGame());
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), bad);
    // Nothing is overwritten until the record changes.
    EXPECT_EQ(Stored("GAMEDataSave"), bad);
    dm().SetLv(1);
    dm().CheckSave();
    EXPECT_NE(Stored("GAMEDataSave"), bad);
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), bad);
}

INSTANTIATE_TEST_SUITE_P(Forms, UnreadableSave,
                         ::testing::Values(BadCase{"Truncated", R"({"propData":{"keys":["prop_Bomb"],"val)"},
                                           BadCase{"NotJson", "garbage"}, BadCase{"AList", "[1,2,3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerData, ASecondDifferentUnreadableTextIsKeptBesideTheFirst) {
    engine::PlayerPrefs::SetString("GAMEDataSave", "first bad");
    dm().Init();
    engine::PlayerPrefs::SetString("GAMEDataSave", "second bad");
    dm().Init();
    // The first backup is never replaced by a different text. The second one goes to the same key
    // with ".2" added.
    std::string secondKey(DataManager::BackupKey);
    secondKey += ".2";
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), "first bad");
    EXPECT_EQ(Stored(secondKey), "second bad");
}

// Covers a record that is valid JSON but only partly usable: the good fields are taken one by one
// while the rest keep their defaults.
TEST_F(PlayerData, PartlyWrongRecordsKeepWhatCanBeRead) {
    // A missing field keeps its new-player value; a field of the wrong type too; keys without values
    // are ignored; keys the game does not know stay in the map.
    engine::PlayerPrefs::SetString(
        "GAMEDataSave",
        R"({"propData":{"keys":["prop_Bomb","prop_Magic","prop_Laser"],"values":[4,6]},"lv":"seven","preLv":3})");
    dm().Init();
    // Keys and values pair up by position: Bomb gets 4, Magic gets 6, and Laser, third in a list
    // with only two values, is dropped.
    EXPECT_EQ(dm().GetPropNumByType(E_PropType::Bomb), 4);
    EXPECT_TRUE(dm().Data().propData.ContainsKey("prop_Magic"));
    dm().Save();
    EXPECT_NE(Stored("GAMEDataSave").find(R"("prop_Magic")"), std::string::npos);
    EXPECT_EQ(dm().GetPropNumByType(E_PropType::Laser), 0); // its key had no value
    EXPECT_EQ(dm().Lv(), 0);
    EXPECT_EQ(dm().preLv(), 3);
    EXPECT_TRUE(dm().isFirstGame());
    // The next save writes the defaults over the field that did not read: the text was kept first.
    EXPECT_NE(engine::PlayerPrefs::GetString(std::string(DataManager::BackupKey)).find(R"("lv":"seven")"),
              std::string::npos);
}

TEST_F(PlayerData, AFieldOfTheWrongTypeIsKeptAsideBeforeItIsWrittenOver) {
    // The level is a number in quotes, which makes it a string and so a field of the wrong type.
    // The backup takes the whole text, not just the field that failed.
    const std::string saved = R"({"lv":"8","preLv":5,"isFirstGame":false})";
    engine::PlayerPrefs::SetString("GAMEDataSave", saved);
    dm().Init();
    EXPECT_EQ(dm().preLv(), 5) << "what reads keeps its value";
    EXPECT_FALSE(dm().isFirstGame());
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), saved);
    dm().SetLv(1);
    dm().CheckSave();
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), saved) << "still there after the write";
}

TEST_F(PlayerData, ARecordNestedTooDeeplyIsKeptAsideNotWalked) {
    // Deep enough to exhaust the stack of a recursive reader.
    const std::string deep = R"({"x":)" + std::string(70000, '[') + std::string(70000, ']') + R"(,"lv":3})";
    engine::PlayerPrefs::SetString("GAMEDataSave", deep);
    dm().Init();
    // The "lv":3 after the nested part is not used either: the record is refused as a whole, so
    // the level stays at 0.
    EXPECT_EQ(dm().Lv(), 0);
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), deep);
}

TEST_F(PlayerData, ARecordOverTheSizeLimitIsKeptAsideNotRead) {
    // Valid JSON, a star map of far more levels than the game has.
    std::string huge = R"({"lv":7,"levelStarRecord":{"keys":[)";
    // Adds star keys until the text alone is over kMaxRecordBytes, so the test follows the limit
    // if it changes. The first key goes in without a comma to keep the JSON valid.
    for (int i = 0; huge.size() <= DataManager::kMaxRecordBytes; ++i)
        huge += (i ? ",\"star_" : "\"star_") + std::to_string(i) + "\"";
    huge += "]}}";
    engine::PlayerPrefs::SetString("GAMEDataSave", huge);
    dm().Init();
    // "lv":7 stands at the very start of the text, so a 0 here shows that the size is checked
    // before any field is taken over.
    EXPECT_EQ(dm().Lv(), 0) << "not read";
    EXPECT_EQ(Stored(std::string(DataManager::BackupKey)), huge);
    EXPECT_EQ(Stored("GAMEDataSave"), huge) << "left alone until the record changes";
}

// A level as written in the save and the level expected after Init.
struct SavedLevelCase {
    int saved;
    int used;
};

class SavedLevel : public PlayerData, public ::testing::WithParamInterface<SavedLevelCase> {};

// Init clamps the level to 0 through ConfigManager::LevelCount. The upper bound is included:
// LevelCount itself stays as it is, while -5 becomes 0 and 2147483647 becomes LevelCount.
TEST_P(SavedLevel, IsKeptInsideTheLevelsTheGameOffers) {
    engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":)" + std::to_string(GetParam().saved) + "}");
    dm().Init();
    EXPECT_EQ(dm().Lv(), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Values, SavedLevel,
                         ::testing::Values(SavedLevelCase{8, 8}, SavedLevelCase{-5, 0}, SavedLevelCase{0, 0},
                                           SavedLevelCase{ConfigManager::LevelCount, ConfigManager::LevelCount},
                                           SavedLevelCase{2147483647, ConfigManager::LevelCount}));

TEST_F(PlayerData, PropsAreNotSpentOnTheThirdLevel) {
    dm().Init();
    dm().PropDirty(E_PropType::Bomb, 1, false);
    // Levels count from 0, so 2 is the third level. There the -1 below is ignored and the count
    // stays at 1.
    App::GameData().mLv = 2;
    dm().PropDirty(E_PropType::Bomb, -1, true);
    EXPECT_EQ(dm().GetPropNumByType(E_PropType::Bomb), 1);
    // No Flash is owned. It is usable here only because of the level, and the same question on
    // level 3 gets false.
    EXPECT_TRUE(dm().IsCanUseProp(E_PropType::Flash));
    App::GameData().mLv = 3;
    EXPECT_FALSE(dm().IsCanUseProp(E_PropType::Flash));
    dm().PropDirty(E_PropType::Other, 5, true);
    // Three prop types were named above, yet the map has two entries: not every type gets a
    // counter.
    EXPECT_EQ(dm().Data().propData.Count(), 2u);
}

} // namespace
