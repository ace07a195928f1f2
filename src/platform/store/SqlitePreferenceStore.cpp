/*
 * Keeps the preferences in a map and mirrors changes into a SQLite table, so lookups are answered
 * from memory. Opening ends either with a live mDb and two prepared statements or with mDb null,
 * and a null mDb turns later writes into memory-only ones. Once a write fails, mNeedsRewrite stays
 * set and later writes replace the whole table from the map until one such pass commits. Public
 * methods that touch the map or the database take mMutex, which is not recursive; the private
 * helpers take no lock, so they must not call those methods.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace platform {

namespace Log = engine::Log;
using engine::PrefValue;

namespace {

constexpr const char* kSchema =
    // No declared type on "value": SQLite then keeps each value exactly as bound (integer, real or text).
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xff is 11, SQLITE_CORRUPT. A busy or permission error gives false, so a healthy file is not
// moved aside because of it.
bool IsUnusableCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string UtcStamp(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}

// Widening a float to double is exact, so the cast back in ColumnValue returns the same float.
// Text is bound with its length, which keeps embedded zero bytes, and SQLITE_TRANSIENT makes
// SQLite take its own copy.
void BindValue(sqlite3_stmt* stmt, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite turns NaN into NULL; a NULL value reads back as NaN.
        sqlite3_bind_double(stmt, index, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

// The blob call comes first because it may convert the value, for example a count of 0 to the text
// "0", and the byte count must describe the converted form. An empty value can come back as a null
// pointer and becomes an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::optional<PrefValue> ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        // An integer that does not fit, such as 2147483648 for a 32-bit int, is refused rather
        // than wrapped to another number.
        if (!std::in_range<int>(v))
            return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    case SQLITE_FLOAT:
        return PrefValue(static_cast<float>(sqlite3_column_double(stmt, column)));
    case SQLITE_NULL:
        return PrefValue(std::nanf(""));
    default:
        return PrefValue(ColumnText(stmt, column));
    }
}

} // namespace

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqlitePreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                                   SqliteStoreOptions options) {
    // Plain new, because the private constructor is out of make_unique's reach.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file, std::move(options)));
    store->OpenOrRecover();
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, SqliteStoreOptions options)
    : mFile(std::move(file)), mOptions(std::move(options)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    std::lock_guard lock(mMutex);
    // Last attempt for changes that failed earlier. It has to come before CloseDb, which finalizes
    // the statements RewriteAll uses.
    if (mDb && mNeedsRewrite && !RewriteAll())
        Log::Error("Preferences: could not write the last changes to {} before closing", mFile.string());
    CloseDb();
}

// ---- opening ----

void SqlitePreferenceStore::OpenOrRecover() {
    std::string error;
    // At most two attempts are made: when the first finds an unusable file and the move succeeds,
    // the second creates a fresh database at the same path. If that fails as well, the code below
    // drops to memory only.
    OpenStatus status = TryOpen(error);
    if (status == OpenStatus::Unusable) {
        // The connection must be gone before the rename, or it would still hold the file being
        // moved. It also leaves mDb null if the move fails.
        CloseDb();
        if (!MoveAside()) {
            Log::Error("Preferences: {} is not a usable database ({}) and could not be moved aside; "
                       "preferences are kept in memory only for this run",
                       mFile.string(), error);
            return;
        }
        Log::Error("Preferences: {} is not a usable database ({}); moved aside to {}; starting with empty "
                   "preferences",
                   mFile.string(), error, mMovedAside->string());
        status = TryOpen(error);
    }
    if (status != OpenStatus::Ok) {
        CloseDb();
        mCache.clear();
        std::string readError;
        // LoadReadOnly closes its connection even after a good read, so mDb stays null and later
        // changes reach only the cache.
        if (status == OpenStatus::Unavailable && LoadReadOnly(readError)) {
            Log::Error("Preferences: cannot open {} for writing ({}); its {} entries are read, changes are "
                       "kept in memory only for this run and the file is left as it is",
                       mFile.string(), error, mCache.size());
            return;
        }
        Log::Error("Preferences: cannot open {} ({}); preferences are kept in memory only for this run",
                   mFile.string(), error);
        return;
    }
    Log::Info("Preferences: {} open, {} entries", mFile.string(), mCache.size());
}

// On failure this fills error but leaves the connection open and possibly some entries in the
// cache; OpenOrRecover does the cleaning up.
SqlitePreferenceStore::OpenStatus SqlitePreferenceStore::TryOpen(std::string& error) {
    mCache.clear();
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, the open below fails and reports
    // it.
    if (mFile.has_parent_path())
        std::filesystem::create_directories(mFile.parent_path(), ec);

    sqlite3* raw = nullptr;
    const int flags = mOptions.writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(mFile.c_str(), &raw, flags, nullptr);
    // SQLite usually returns a handle even when the open fails. Owning it before the check gets it
    // closed and lets its message be read.
    mDb.reset(raw);
    if (rc != SQLITE_OK) {
        error = mDb ? sqlite3_errmsg(mDb.get()) : sqlite3_errstr(rc);
        return IsUnusableCode(rc) ? OpenStatus::Unusable : OpenStatus::Unavailable;
    }
    sqlite3_extended_result_codes(mDb.get(), 1);
    sqlite3_busy_timeout(mDb.get(), mOptions.busyTimeoutMs);
    // A read-write open of a write-protected file can succeed as a read-only one, so SQLITE_OK
    // alone does not prove that writing is possible.
    if (sqlite3_db_readonly(mDb.get(), "main") == 1) {
        error = "the file is read-only";
        return OpenStatus::Unavailable;
    }

    // Each step reads the file; the first one on a damaged file reports it.
    auto fail = [&]() -> OpenStatus {
        error = LastError();
        return IsUnusableCode(sqlite3_extended_errcode(mDb.get())) ? OpenStatus::Unusable
                                                                   : OpenStatus::Unavailable;
    };
    // Read-only checks first, so that a file we end up moving aside is left exactly as it was found.
    // A damaged page deep in the file would otherwise only show on a later write.
    std::string check;
    // A sound file yields the single row "ok". Otherwise the rows describe problems, and QueryText
    // takes just the first for the log.
    if (!QueryText("PRAGMA quick_check", check))
        return fail();
    if (check != "ok") {
        error = "integrity check: " + check;
        return OpenStatus::Unusable;
    }
    std::string tables;
    if (!QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables))
        return fail();
    OpenStatus status = OpenStatus::Ok;
    // A new file counts "0" tables and has nothing to load; kSchema creates the table further
    // down.
    if (tables != "0" && !LoadAll(error, status))
        return status;

    std::string journal;
    if (!QueryText("PRAGMA journal_mode = WAL", journal))
        return fail();
    if (journal != "wal")
        Log::Warn("Preferences: {}: WAL journal not available (journal mode {}); writes stay atomic",
                  mFile.string(), journal);
    if (!Exec("PRAGMA synchronous = NORMAL"))
        return fail();
    if (!Exec(kSchema))
        return fail();

    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* del = nullptr;
    // Preparing checks the SQL against the real table, so kSchema must have run before. A table
    // with both columns but no unique key passes LoadAll and fails here, because ON CONFLICT(key)
    // needs such a constraint.
    rc = sqlite3_prepare_v2(mDb.get(), kUpsert, -1, &upsert, nullptr);
    mUpsert.reset(upsert);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(mDb.get(), kDelete, -1, &del, nullptr);
        mDelete.reset(del);
    }
    if (rc != SQLITE_OK) {
        error = LastError();
        return OpenStatus::Unusable; // a table of another shape under our name
    }
    return OpenStatus::Ok;
}

bool SqlitePreferenceStore::LoadAll(std::string& error, OpenStatus& status) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(mDb.get(), "SELECT key, value FROM prefs", -1, &raw, nullptr);
    StmtPtr select(raw);
    if (rc != SQLITE_OK) {
        error = LastError();
        // A "prefs" table without our columns: a foreign file under our name, moved aside like a damaged one.
        status = (IsUnusableCode(rc) || (rc & 0xff) == SQLITE_ERROR) ? OpenStatus::Unusable
                                                                     : OpenStatus::Unavailable;
        return false;
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        // The key is moved only when there is a value, so the warning can still print it. A
        // skipped row is missing from the cache but stays in the table.
        if (std::optional<PrefValue> value = ColumnValue(select.get(), 1))
            mCache.emplace(std::move(key), std::move(*value));
        else
            Log::Warn("Preferences: {}: value of \"{}\" is out of range, skipped", mFile.string(), key);
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that all rows were seen.
    if (rc != SQLITE_DONE) {
        error = LastError();
        status = IsUnusableCode(rc) ? OpenStatus::Unusable : OpenStatus::Unavailable;
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::MoveAside() {
    const std::string stamp = UtcStamp(mOptions.now());
    std::filesystem::path target;
    std::error_code ec;
    // Two moves within one second share a stamp, so a taken name gets a number: the first ends in
    // the stamp, the next in "-2", then "-3".
    for (int n = 1; n < 1000; ++n) {
        std::string name = mFile.filename().string() + ".corrupt-" + stamp;
        if (n > 1)
            name += "-" + std::to_string(n);
        target = mFile.parent_path() / name;
        if (!std::filesystem::exists(target, ec) && !std::filesystem::exists(target.string() + "-wal", ec))
            break;
    }
    // The database goes first: if this rename fails, nothing has been moved and the caller gives
    // up on the file.
    std::filesystem::rename(mFile, target, ec);
    if (ec)
        return false;
    // The journal files belong to the damaged database; they move with it so it stays inspectable.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // SQLite finds these files by appending the suffix to the database name, so "prefs.db-wal"
        // must take the new name plus "-wal".
        std::filesystem::path side = mFile.string() + suffix;
        if (std::filesystem::exists(side, ec))
            std::filesystem::rename(side, target.string() + suffix, ec);
    }
    // Set before returning true, because OpenOrRecover dereferences it for its log line.
    mMovedAside = target;
    return true;
}

bool SqlitePreferenceStore::LoadReadOnly(std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(mFile, ec))
        return false;
    // Plainly first; a WAL file in a folder we may not write cannot make its shared-memory file, and
    // is then read as it stands on disk (the last checkpoint).
    std::string uri = "file:";
    for (char c : mFile.string()) {
        // These characters have a meaning of their own in a URI, so they are percent-encoded:
        // "a?b#.db" becomes "a%3Fb%23.db". The buffer holds three characters and the terminator.
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    // immutable=1 tells SQLite that the file will not change, so it reads without locks and
    // without looking at the WAL.
    uri += "?immutable=1";
    const std::pair<const char*, int> ways[] = {
        {mFile.c_str(), SQLITE_OPEN_READONLY},
        {uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : ways) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name, &raw, flags, nullptr);
        mDb.reset(raw);
        // Cleared for each attempt, so rows from a first read that broke off do not mix with those
        // of the second.
        mCache.clear();
        std::string tables;
        OpenStatus status = OpenStatus::Ok;
        const bool read =
            rc == SQLITE_OK &&
            QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables) &&
            (tables == "0" || LoadAll(error, status));
        // Has to run before CloseDb, since the message lives in the connection. An error already
        // set is kept, so the first attempt's reason is the one reported.
        if (!read && error.empty())
            error = LastError();
        CloseDb();
        if (read)
            return true;
    }
    mCache.clear();
    return false;
}

// Statements go before the connection: sqlite3_close_v2 would otherwise put off the real close
// until they are finalized. Calling this twice is harmless.
void SqlitePreferenceStore::CloseDb() {
    mUpsert.reset();
    mDelete.reset();
    mDb.reset();
}

// ---- reading ----

std::optional<PrefValue> SqlitePreferenceStore::Get(const std::string& key) const {
    std::lock_guard lock(mMutex);
    auto it = mCache.find(key);
    if (it == mCache.end())
        return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::Has(const std::string& key) const {
    std::lock_guard lock(mMutex);
    return mCache.contains(key);
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
    std::lock_guard lock(mMutex);
    std::vector<std::string> keys;
    keys.reserve(mCache.size());
    for (const auto& [key, value] : mCache)
        keys.push_back(key);
    return keys;
}

bool SqlitePreferenceStore::persistent() const {
    std::lock_guard lock(mMutex);
    return mDb != nullptr;
}

bool SqlitePreferenceStore::hasUnwrittenChanges() const {
    std::lock_guard lock(mMutex);
    return mNeedsRewrite;
}

// ---- writing ----

void SqlitePreferenceStore::Set(const std::string& key, PrefValue value) {
    std::lock_guard lock(mMutex);
    // The cache changes before the database because Write may rewrite everything from it instead
    // of running the lambda. The reference stays valid, as std::map does not move its nodes.
    auto& slot = mCache[key];
    slot = std::move(value);
    Write([&] { return WriteOne(key, &slot); }, "write \"" + key + "\"");
}

void SqlitePreferenceStore::Delete(const std::string& key) {
    std::lock_guard lock(mMutex);
    // An unknown key needs no write, but while a rewrite is pending the call still serves as
    // another chance to run it.
    if (mCache.erase(key) == 0 && !mNeedsRewrite)
        return;
    Write([&] { return WriteOne(key, nullptr); }, "delete \"" + key + "\"");
}

void SqlitePreferenceStore::DeleteAll() {
    std::lock_guard lock(mMutex);
    mCache.clear();
    // Runs even when the cache is empty, which also clears rows that were skipped at load as out
    // of range.
    Write([&] { return Exec("DELETE FROM prefs"); }, "delete all entries");
}

void SqlitePreferenceStore::Save() {
    std::lock_guard lock(mMutex);
    if (!mDb)
        return;
    // Pending changes go in first so that the checkpoint can cover them. A passive checkpoint does
    // not wait for other connections and copies what it can.
    if (mNeedsRewrite)
        TryRewrite();
    // Syncs the WAL to the disk and copies it into the database file.
    if (sqlite3_wal_checkpoint_v2(mDb.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK)
        Log::Warn("Preferences: checkpoint of {} failed: {}", mFile.string(), LastError());
}

// Runs one write; after a failure the whole cache is written instead until that succeeds once.
void SqlitePreferenceStore::Write(const std::function<bool()>& write, const std::string& what) {
    if (!mDb)
        return;
    // Writing just this one change would leave the earlier failed ones out of the table, so the
    // full rewrite takes its place.
    if (mNeedsRewrite) {
        TryRewrite(); // the cache already holds this change
        return;
    }
    if (write())
        return;
    mNeedsRewrite = true;
    Log::Error(
        "Preferences: could not {} in {} ({}); kept in memory, written again on the next change or save",
        what, mFile.string(), LastError());
}

// The flag is cleared only after a commit. A failed retry is not logged here, since Write already
// reported the failure that set the flag.
void SqlitePreferenceStore::TryRewrite() {
    if (!RewriteAll())
        return;
    mNeedsRewrite = false;
    Log::Info("Preferences: unwritten changes are now written to {}", mFile.string());
}

// The two statements are reused, and SQLite refuses new bindings on one that is still running,
// hence the reset first. The reset after the step keeps a failed statement from staying active; rc
// is saved before it. Within RewriteAll the same calls join the open transaction.
bool SqlitePreferenceStore::WriteOne(const std::string& key, const PrefValue* value) {
    sqlite3_stmt* stmt = value ? mUpsert.get() : mDelete.get();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value)
        BindValue(stmt, 2, *value);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePreferenceStore::RewriteAll() {
    // IMMEDIATE takes the write lock at the start, so a locked database fails here before any row
    // is deleted.
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = Exec("DELETE FROM prefs");
    for (auto it = mCache.begin(); ok && it != mCache.end(); ++it)
        ok = WriteOne(it->first, &it->second);
    if (ok && Exec("COMMIT"))
        return true;
    // A failed step or COMMIT can leave the transaction open, and the next BEGIN would then fail.
    // The result is ignored because SQLite may already have rolled back by itself.
    Exec("ROLLBACK");
    return false;
}

bool SqlitePreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(mDb.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Gives the first column of the first row as text. A query without rows counts as a failure, and
// out is then left unchanged.
bool SqlitePreferenceStore::QueryText(const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(mDb.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
        return false;
    StmtPtr stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return false;
    out = ColumnText(stmt.get(), 0);
    return true;
}

std::string SqlitePreferenceStore::LastError() const {
    return mDb ? sqlite3_errmsg(mDb.get()) : "no database";
}

} // namespace platform
