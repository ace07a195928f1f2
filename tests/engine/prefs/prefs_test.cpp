/*
 * Exercises the static PlayerPrefs calls against an in-memory store. The fixture installs the
 * store and keeps a shared pointer to it, so a test can write through PlayerPrefs and then inspect
 * the entries, write counts and saved snapshot behind it. The active store is process-wide, which
 * is why state is reset after each test. Together the tests fix the rules for types, defaults,
 * deletion, saving and swapping stores.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using engine::MemoryPreferenceStore;
using engine::PlayerPrefs;
using engine::PrefValue;

class PlayerPrefsTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser gives each one its
    // own empty store.
    std::shared_ptr<MemoryPreferenceStore> store = PlayerPrefs::UseMemoryStore();
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(PlayerPrefsTest, ValuesRoundTripWithTheirType) {
    PlayerPrefs::SetInt("_can_play_sound", 0);
    PlayerPrefs::SetInt("big", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.35f);
    PlayerPrefs::SetString("game_language", "EN");
    // The explicit length keeps the embedded zero byte; without it the string would end after "a".
    PlayerPrefs::SetString("blob", std::string("a\0b\xff", 4));
    // The default differs from the stored 0, so a stored zero cannot pass for a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("_can_play_sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("big"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("game_language"), "EN");
    EXPECT_EQ(PlayerPrefs::GetString("blob"), std::string("a\0b\xff", 4));
    EXPECT_EQ(store->entries().at("volume"), PrefValue(0.35f));
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("_can_play_music", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("_can_play_music"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("unit", "USD"), "USD");
    EXPECT_EQ(PlayerPrefs::GetString("unit"), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("unit"));
    EXPECT_TRUE(store->entries().empty()) << "reading never writes";
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefaultAndLogs) {
    PlayerPrefs::SetString("Txguide", "2");
    PlayerPrefs::SetInt("n", 3);
    // Capturing starts after the writes, so the log holds just the three mismatched reads below.
    testsupport::LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("Txguide", -1), -1);
    // Numbers are not converted either: the stored int 3 gives the default 9, not 3.0.
    EXPECT_EQ(PlayerPrefs::GetFloat("n", 9.0f), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), "d");
    EXPECT_EQ(log.Count("Txguide"), 1);
    EXPECT_EQ(log.Size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("Txguide"), "2") << "the stored value is untouched";
}

TEST_F(PlayerPrefsTest, KeysAreCaseSensitiveAndOverwriteChangesType) {
    PlayerPrefs::SetInt("Click", 1);
    PlayerPrefs::SetInt("click", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Click"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("click"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("CLICK"));
    // Overwriting replaces the type along with the value, so the int read below falls back to its
    // default.
    PlayerPrefs::SetString("Click", "text");
    EXPECT_EQ(PlayerPrefs::GetString("Click"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("Click", -5), -5);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    // Deleting an absent key does nothing.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"b"});
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(store->Keys().empty());
}

TEST_F(PlayerPrefsTest, MemoryStoreRecordsWritesAndSaves) {
    PlayerPrefs::SetString("GAMEDataSave", "{}");
    PlayerPrefs::SetString("GAMEDataSave", "{\"lv\":1}");
    PlayerPrefs::SetInt("other", 1);
    // Overwriting the same key counts as another write.
    EXPECT_EQ(store->writeCount("GAMEDataSave"), 2);
    EXPECT_EQ(store->totalWrites(), 3);
    // Writes reach the live entries at once, but the saved snapshot stays empty until Save.
    EXPECT_TRUE(store->savedEntries().empty());
    PlayerPrefs::Save();
    EXPECT_EQ(store->saveCount(), 1);
    EXPECT_EQ(store->savedEntries().at("GAMEDataSave"), PrefValue(std::string("{\"lv\":1}")));
    store->ResetCounters();
    EXPECT_EQ(store->writeCount("GAMEDataSave"), 0);
}

TEST_F(PlayerPrefsTest, SwappingTheStoreSwitchesWhatIsSeen) {
    PlayerPrefs::SetInt("k", 1);
    // The fixture's pointer keeps the first store and its contents alive, so it can be installed
    // again below.
    auto second = PlayerPrefs::UseMemoryStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 2);
    PlayerPrefs::SetStore(store);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    EXPECT_EQ(second->entries().at("k"), PrefValue(2));
    PlayerPrefs::SetStore(nullptr);
    ASSERT_NE(PlayerPrefs::Store(), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("k")) << "null installs a fresh empty store";
}
