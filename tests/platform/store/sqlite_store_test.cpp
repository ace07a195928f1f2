/*
 * Checks that a preference store backed by an SQLite file keeps values across restarts, damage,
 * locks and sudden death. The usual path writes through one store, destroys it, and opens a second
 * one on the same path, so what is read back must have come from disk. Helpers look at the file
 * from outside the store: Query uses a connection of its own, and FilesIn lists what lies beside
 * it. Each test has its own TempDir. The last two tests write in a forked child, because only a
 * killed process skips the store's destructor.
 */
#include "platform/store/SqlitePreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::PrefValue;
using platform::SqlitePreferenceStore;
using platform::SqliteStoreOptions;
using testsupport::LogCapture;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

const std::string kRecord =
    R"({"propData":{"keys":["prop_Bomb"],"values":[1]},"levelStarRecord":{"keys":[],"values":[]},"lv":2})";

// The clock decides the name of a file moved aside, so fixing it makes that name predictable:
// 1704164645 gives the suffix 20240102-030405. With no busy timeout, a write that meets a lock
// should fail at once instead of waiting.
SqliteStoreOptions FixedClock(int secondsAfter = 0) {
    SqliteStoreOptions options;
    // 2024-01-02 03:04:05 UTC
    options.now = [secondsAfter] {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1704164645 + secondsAfter));
    };
    options.busyTimeoutMs = 0;
    return options;
}

// Runs one SQL statement on the file through a separate connection, returning the first column.
std::string Query(const fs::path& file, const char* sql) {
    // sqlite3_open creates a file that does not exist, and the foreign table case relies on that.
    // An SQL error, no row and a NULL column all come back as an empty string.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    // The order matters: the column is read only after a row has been stepped to, and a NULL
    // column yields a null pointer, from which std::string must not be built.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0))
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text pointer dies with the statement, so the copy is made first. sqlite3_close refuses
    // to close while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files.push_back(entry.path().filename());
    // directory_iterator gives entries in no particular order.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(SqliteStoreTest, ValuesSurviveARestartWithTheirTypes) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    // The length is given because the literal holds a NUL, where a plain C string would end. The
    // four bytes are a, NUL, b and 0xff, which is not valid UTF-8 either.
    const std::string nul("a\0b\xff", 4);
    {
        auto store = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store->persistent());
        store->Set("GAMEDataSave", kRecord);
        store->Set("_can_play_sound", 0);
        store->Set("min", std::numeric_limits<int>::min());
        store->Set("volume", 0.35f);
        // SQLite turns a NaN bound as a REAL into NULL, so this value needs care in the store. NaN
        // never equals itself, hence the isnan check below.
        store->Set("nan", std::nanf(""));
        store->Set("digits", std::string("0123")); // must stay text, not become a number
        store->Set("blob", nul);
        store->Set("Click", 1);
        store->Set("click", 2);
        // Key and value both carry quotes and SQL, which stay plain data only if they are bound
        // and not pasted into the statement.
        store->Set("x'); DROP TABLE prefs; --", std::string("'\"; --"));
        store->Set("gone", 5);
        store->Delete("gone");
        store->Set("_can_play_sound", 1); // overwrite
    }
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(store->Get("GAMEDataSave"), PrefValue(kRecord));
    EXPECT_EQ(store->Get("_can_play_sound"), PrefValue(1));
    EXPECT_EQ(store->Get("min"), PrefValue(std::numeric_limits<int>::min()));
    EXPECT_EQ(store->Get("volume"), PrefValue(0.35f));
    ASSERT_TRUE(store->Get("nan").has_value());
    EXPECT_TRUE(std::isnan(std::get<float>(*store->Get("nan"))));
    EXPECT_EQ(store->Get("digits"), PrefValue(std::string("0123")));
    EXPECT_EQ(store->Get("blob"), PrefValue(nul));
    EXPECT_EQ(store->Get("Click"), PrefValue(1));
    EXPECT_EQ(store->Get("click"), PrefValue(2));
    EXPECT_FALSE(store->Has("CLICK"));
    EXPECT_EQ(store->Get("x'); DROP TABLE prefs; --"), PrefValue(std::string("'\"; --")));
    EXPECT_FALSE(store->Has("gone"));
    // Eleven different names were set and "gone" was deleted; the overwrite of _can_play_sound
    // adds no second row.
    EXPECT_EQ(store->Keys().size(), 10u);
    // WAL mode is recorded in the database file itself, so a separate connection sees it too.
    EXPECT_EQ(Query(file, "PRAGMA journal_mode"), "wal");
}

TEST(SqliteStoreTest, DeleteAllAndSaveReachTheFile) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    {
        auto store = SqlitePreferenceStore::Open(file);
        store->Set("a", 1);
        store->Set("b", 2);
        store->DeleteAll();
        store->Set("c", 3);
        store->Save();
        // Asked while the store is still open, so closing it cannot be what wrote the rows. Had
        // DeleteAll missed the file, a and b would be listed as well.
        EXPECT_EQ(Query(file, "SELECT group_concat(key) FROM prefs"), "c") << "visible to another reader";
    }
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"c"});
}

TEST(SqliteStoreTest, UnusableFileIsMovedAsideAndTheGameStartsEmpty) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> apply;
    };
    const Damage damages[] = {
        {"not a database",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, 'x'); }},
        {"header overwritten",
         [](const fs::path& f) {
             // Opening with both in and out keeps the rest of the file; out alone would truncate
             // it. The first 100 bytes are the SQLite header.
             std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
             s.write(std::string(100, '\0').data(), 100);
         }},
        {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"foreign table",
         [](const fs::path& f) {
             fs::remove(f);
             Query(f, "CREATE TABLE prefs (a INTEGER, b INTEGER)");
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const fs::path file = dir / "prefs.db";
        {
            // Enough data for several pages, so that cutting the file damages the tree.
            auto store = SqlitePreferenceStore::Open(file);
            // 200 values of 300 bytes make 60,000 bytes, about 15 pages at 4096 bytes each.
            for (int i = 0; i < 200; ++i)
                store->Set("key" + std::to_string(i), std::string(300, 'v'));
        }
        damage.apply(file);
        // Read before the store opens the path, since afterwards a new database stands there.
        const std::string damagedBytes = TempDir::Read(file);

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(file, FixedClock());
        ASSERT_TRUE(store->movedAside().has_value());
        EXPECT_EQ(store->movedAside()->filename(), "prefs.db.corrupt-20240102-030405");
        // Compared inside EXPECT_TRUE so that a failure does not print both files' bytes.
        EXPECT_TRUE(TempDir::Read(*store->movedAside()) == damagedBytes)
            << "the damaged file is kept as it was";
        EXPECT_EQ(log.Count("moved aside to"), 1);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->Keys().empty());

        store->Set("after", 1);
        // The store is closed before reopening, so the value must come from the file. The second
        // open must also find the replacement healthy and move nothing.
        store.reset();
        auto reopened = SqlitePreferenceStore::Open(file, FixedClock());
        EXPECT_FALSE(reopened->movedAside().has_value());
        EXPECT_EQ(reopened->Get("after"), PrefValue(1));
    }
}

TEST(SqliteStoreTest, MovingAsideTwiceInOneSecondKeepsBothFiles) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    for (const char* content : {"first garbage", "second garbage"}) {
        // After the first pass, Open has left a new database here. It and its side files go, so
        // that the second garbage is met alone.
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
        std::ofstream(file, std::ios::binary) << std::string(4096, content[0]) << content;
        // The temporary store is destroyed at the end of this statement. Both passes see the same
        // second, so the second file finds its name taken and gets "-2".
        SqlitePreferenceStore::Open(file, FixedClock());
    }
    const auto files = FilesIn(dir.path());
    EXPECT_NE(std::find(files.begin(), files.end(), "prefs.db.corrupt-20240102-030405"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "prefs.db.corrupt-20240102-030405-2"), files.end());
    EXPECT_NE(TempDir::Read(dir / "prefs.db.corrupt-20240102-030405-2").find("second garbage"),
              std::string::npos);
}

TEST(SqliteStoreTest, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
    TempDir dir;
    dir.Write("not-a-folder", "plain file");
    LogCapture log;
    // The parent of the path is a plain file, so neither a folder nor a database can be created
    // there.
    auto store = SqlitePreferenceStore::Open(dir / "not-a-folder" / "prefs.db");
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->movedAside().has_value());
    EXPECT_EQ(log.Count("in memory only"), 1);
    store->Set("k", std::string("v"));
    store->Save();
    EXPECT_EQ(store->Get("k"), PrefValue(std::string("v")));
    EXPECT_EQ(TempDir::Read(dir / "not-a-folder"), "plain file");
}

// A file the game may not write (read-only file or folder, a full disk) still shows the player's
// progress; what they do this run stays in memory and the file is never written over.
TEST(SqliteStoreTest, AFileThatCannotBeWrittenIsReadAndNeverWrittenOver) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    SqlitePreferenceStore::Open(file)->Set("GAMEDataSave", kRecord);
    // The temporary store above is already closed, so its write has been carried from the WAL into
    // the main file before these bytes are taken.
    const std::string before = TempDir::Read(file);
    SqliteStoreOptions readOnly;
    readOnly.writable = false;
    {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(file, readOnly);
        EXPECT_FALSE(store->persistent());
        EXPECT_EQ(store->Get("GAMEDataSave"), PrefValue(kRecord)) << "the progress is shown";
        EXPECT_EQ(log.Count("entries are read"), 1);
        store->Set("GAMEDataSave", std::string("{}"));
        store->Save();
        EXPECT_EQ(store->Get("GAMEDataSave"), PrefValue(std::string("{}"))) << "played on in memory";
    }
    EXPECT_EQ(TempDir::Read(file), before);
    EXPECT_EQ(SqlitePreferenceStore::Open(file)->Get("GAMEDataSave"), PrefValue(kRecord));
}

TEST(SqliteStoreTest, ADatabaseThatIsAFolderIsLeftAloneAndValuesStayInMemory) {
    TempDir dir;
    fs::create_directories(dir / "prefs.db" / "inside");
    auto store = SqlitePreferenceStore::Open(dir / "prefs.db");
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->movedAside().has_value());
    store->Set("k", std::string("v"));
    store->Save();
    EXPECT_EQ(store->Get("k"), PrefValue(std::string("v")));
    // The inner folder shows that the directory was neither emptied nor replaced.
    EXPECT_TRUE(fs::is_directory(dir / "prefs.db" / "inside"));
}

TEST(SqliteStoreTest, AWriteBlockedByAnotherProcessIsWrittenLater) {
    TempDir dir;
    const fs::path file = dir / "prefs.db";
    auto store = SqlitePreferenceStore::Open(file, FixedClock());
    store->Set("kept", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock without changing anything. SQLite locks per connection,
    // so this one blocks the store as another process would.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        store->Set("a", 1);
        store->Set("b", 2);
        store->Delete("kept");
        EXPECT_TRUE(store->hasUnwrittenChanges());
        EXPECT_EQ(store->Get("a"), PrefValue(1));
        EXPECT_EQ(log.Count("could not"), 1) << "one line for the failure, not one per write";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The lock must be released first; this Save then writes the changes held back. The missing
    // "kept" below shows that the delete was held back too, not just the two sets.
    store->Save();
    EXPECT_FALSE(store->hasUnwrittenChanges());
    store.reset();
    auto reopened = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"a", "b"}));
}

// A child process writes and is killed with SIGKILL without closing the store.
class SqliteStoreKillTest : public testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "prefs.db";

    // Runs body on an open store in a child, waits for one byte saying it finished, then kills the
    // child. A failed ASSERT here leaves only this function, so the calling test still goes on.
    template <class Body> void RunAndKill(Body body) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            auto store = SqlitePreferenceStore::Open(file);
            body(*store);
            const char done = 'k';
            // _exit ends the child without running destructors or the test program's exit
            // handlers.
            if (write(ready[1], &done, 1) != 1)
                _exit(3);
            // Waiting here keeps the store open until the kill, so it is never closed properly.
            for (;;)
                pause();
        }
        // While the parent holds a write end, read would never see the end of the pipe, and a
        // child that died early would hang the test.
        close(ready[1]);
        char got = 0;
        const ssize_t n = read(ready[0], &got, 1);
        close(ready[0]);
        kill(pid, SIGKILL);
        int status = 0;
        // Reaping makes sure the child is gone, and its file locks with it, before a test opens
        // the file. The checks come after, so a failure leaves no child behind.
        waitpid(pid, &status, 0);
        ASSERT_EQ(n, 1) << "the child failed before it was killed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
};

TEST_F(SqliteStoreKillTest, KillBetweenSavesLosesNothingAlreadyWritten) {
    RunAndKill([](SqlitePreferenceStore& store) {
        store.Set("GAMEDataSave", kRecord);
        store.Set("_can_play_music", 0);
        store.Save();
        // This write and the delete follow the last Save. SIGKILL ends the process but not the
        // system, so data already handed to the file survives.
        store.Set("TaskManagerTaskData", std::string("{\"logIn\":1}")); // written, never saved explicitly
        store.Delete("_can_play_music");
    });
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(store->movedAside().has_value());
    EXPECT_EQ(store->Get("GAMEDataSave"), PrefValue(kRecord));
    EXPECT_EQ(store->Get("TaskManagerTaskData"), PrefValue(std::string("{\"logIn\":1}")));
    EXPECT_FALSE(store->Has("_can_play_music"));
}

TEST_F(SqliteStoreKillTest, AWriteCutShortLeavesThePreviousRecordWhole) {
    const std::string oldRecord = kRecord;
    const std::string newRecord(200000, 'n');
    RunAndKill([&](SqlitePreferenceStore& store) {
        store.Set("GAMEDataSave", oldRecord);
        store.Save();
        store.Set("GAMEDataSave", newRecord);
    });
    const fs::path wal = file.string() + "-wal";
    // A normal close would have folded the WAL into the database. A log larger than the record
    // shows that the new value is still in it.
    ASSERT_GT(fs::file_size(wal), newRecord.size());

    // As killed: the finished write is there.
    TempDir intact;
    // Both files are copied because the newest data is in the WAL; SQLite rebuilds the -shm index
    // from it.
    fs::copy_file(file, intact / "prefs.db");
    fs::copy_file(wal, intact / "prefs.db-wal");
    EXPECT_EQ(SqlitePreferenceStore::Open(intact / "prefs.db")->Get("GAMEDataSave"), PrefValue(newRecord));

    // As if killed while the last part of the write was still on its way to the disk.
    fs::remove(file.string() + "-shm");
    // Cutting 100 bytes breaks the last frame, which carries the commit mark of the big write.
    // Recovery stops at the last whole commit, so the old record shows again.
    fs::resize_file(wal, fs::file_size(wal) - 100);
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(store->movedAside().has_value());
    EXPECT_EQ(store->Get("GAMEDataSave"), PrefValue(oldRecord));
}
