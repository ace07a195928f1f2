#pragma once
// The preference store on disk: one SQLite database in the data folder.
//
// Writing: every Set/Delete is written through at once as its own transaction (WAL journal, synchronous
// NORMAL). A committed change survives a crash or kill of the game; a kill in the middle of a write leaves
// the previous value whole, never half a record. Save() is the durability barrier: it checkpoints the WAL,
// which syncs it to the disk, so changes also survive a power cut. Write-through was chosen over
// "collect and write on Save" because the game saves its records every frame they change without asking for
// a flush, and a lost record on a killed app is worse than the small cost per write (see bench_store).
//
// Reading comes from a cache loaded at open, so reads never touch the disk.
//
// Failures: a file that is not a usable database (corrupt, not a database, a foreign schema) is logged and
// moved aside as "<file>.corrupt-YYYYMMDD-HHMMSS" (UTC, with its -wal/-shm files), never deleted, and the
// game starts with empty preferences in a fresh file. A file that cannot be opened for other reasons
// (locked by another game process, no permission, no such folder) is left alone: the store keeps values in
// memory only for this run and logs why; what the file holds is still read (read-only) when it can be, so
// the player keeps their progress on screen, and the file is never written for the rest of the run. A write that fails (database locked) keeps the value in the cache
// and the whole cache is written again, in one transaction, on the next write or Save.
#include "engine/prefs/PreferenceStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct SqliteStoreOptions {
    // Clock for the names of moved-aside files.
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
    // How long a write waits for another process holding the database before it counts as failed.
    int busyTimeoutMs = 250;
    // False opens the file as SQLite opens one this process may not write (a test's stand-in for a
    // read-only file: root may write anything).
    bool writable = true;
};

class SqlitePreferenceStore final : public engine::IPreferenceStore {
public:
    // Never fails: when the file cannot be used the store runs in memory only (persistent() is false).
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       SqliteStoreOptions options = {});
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<engine::PrefValue> Get(const std::string& key) const override;
    void Set(const std::string& key, engine::PrefValue value) override;
    bool Has(const std::string& key) const override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& file() const { return mFile; }
    // True when values reach the file (false: memory only for this run).
    bool persistent() const;
    // True when the last write failed and the cache waits to be written again.
    bool hasUnwrittenChanges() const;
    // Where an unusable file was moved at open, if it was.
    const std::optional<std::filesystem::path>& movedAside() const { return mMovedAside; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
    using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;
    enum class OpenStatus { Ok, Unusable, Unavailable };

    SqlitePreferenceStore(std::filesystem::path file, SqliteStoreOptions options);
    void OpenOrRecover();
    OpenStatus TryOpen(std::string& error);
    bool LoadAll(std::string& error, OpenStatus& status);
    bool MoveAside();
    // Reads the entries of a file that cannot be opened for writing; false when it cannot be read either.
    bool LoadReadOnly(std::string& error);
    void CloseDb();

    bool WriteOne(const std::string& key, const engine::PrefValue* value); // null deletes
    bool RewriteAll();
    void TryRewrite();
    void Write(const std::function<bool()>& write, const std::string& what);
    bool Exec(const char* sql);
    bool QueryText(const char* sql, std::string& out);
    std::string LastError() const;

    std::filesystem::path mFile;
    SqliteStoreOptions mOptions;
    mutable std::mutex mMutex;
    std::map<std::string, engine::PrefValue> mCache;
    bool mNeedsRewrite = false;
    std::optional<std::filesystem::path> mMovedAside;
    DbPtr mDb; // declared before the statements: they are finalized first
    StmtPtr mUpsert;
    StmtPtr mDelete;
};

} // namespace platform
