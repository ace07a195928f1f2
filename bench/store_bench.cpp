// Cost of the preference store's write-through design, against the alternative of batching writes until
// Save, and of the JSON text the game stores in it.
#include "engine/json/Json.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives a benchmark its own scratch directory and removes it with everything inside when the
// benchmark returns. Declare it before the store: locals are destroyed in reverse order, so the
// store's handle goes first and the directory after it.
struct BenchDir {
    fs::path path;
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "bubblebay-bench-XXXXXX").string();
        // mkdtemp writes the unique name over the six X's in place, so it needs a mutable buffer,
        // and path is set only once the directory exists.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The size of a player record with a few hundred levels of stars.
std::string PlayerRecordText() {
    std::string keys, values;
    // Builds the two arrays in step, with a comma before every entry but the first. Values cycle
    // through 1, 2, 3: star_0 gets 1, star_2 gets 3, star_3 gets 1 again.
    for (int i = 0; i < 300; ++i) {
        keys += (i ? "," : "") + std::string("\"star_") + std::to_string(i) + "\"";
        values += (i ? "," : "") + std::to_string(1 + i % 3);
    }
    return R"({"propData":{"keys":["prop_Bomb","prop_Laser","prop_Colouring","prop_Flash"],)"
           R"("values":[1,2,0,0]},)"
           R"("levelStarRecord":{"keys":[)" +
           keys + R"(],"values":[)" + values +
           R"(]},"lv":300,"preLv":299,"isFirstGame":false,"isFistTX":false})";
}

// Parallel arrays: values[i] belongs to keys[i], so both must keep the same length and order.
struct Stars {
    std::vector<std::string> keys;
    std::vector<int> values;
};
BB_JSON_FIELDS(Stars, keys, values)
struct Player {
    Stars propData;
    Stars levelStarRecord;
    int lv = 0;
    int preLv = 0;
    bool isFirstGame = true;
    bool isFistTX = false;
};
// The members are spelled exactly like the top-level keys in PlayerRecordText, isFistTX included;
// rename them together.
BB_JSON_FIELDS(Player, propData, levelStarRecord, lv, preLv, isFirstGame, isFistTX)

void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = platform::SqlitePreferenceStore::Open(dir.path / "prefs.db");
    // The low bit of the counter alternates 0 and 1, so each write changes the stored value.
    int i = 0;
    for (auto _ : state)
        store->Set("_can_play_sound", i++ & 1);
}
BENCHMARK(BM_SqliteSetInt);

// One write of the player record, as the per-frame dirty check does after a change.
void BM_SqliteSetPlayerRecord(benchmark::State& state) {
    BenchDir dir;
    auto store = platform::SqlitePreferenceStore::Open(dir.path / "prefs.db");
    const std::string record = PlayerRecordText();
    for (auto _ : state)
        store->Set("GAMEDataSave", record);
    // Counts the record's bytes only, not the key's.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_SqliteSetPlayerRecord);

// Save: the WAL checkpoint with its syncs, after one changed value.
void BM_SqliteSetThenSave(benchmark::State& state) {
    BenchDir dir;
    auto store = platform::SqlitePreferenceStore::Open(dir.path / "prefs.db");
    int i = 0;
    for (auto _ : state) {
        store->Set("_can_play_music", i++ & 1);
        store->Save();
    }
}
BENCHMARK(BM_SqliteSetThenSave);

// The alternative design: N values changed in memory, written in one transaction on Save.
void BM_SqliteBatchedTransaction(benchmark::State& state) {
    BenchDir dir;
    const fs::path file = dir.path / "prefs.db";
    // The returned store is dropped at once; the timed work goes through a separate raw connection
    // to the same file.
    platform::SqlitePreferenceStore::Open(file); // creates the schema
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // synchronous is a per-connection setting, so this connection has to set it for itself.
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value",
        -1, &upsert, nullptr);
    const int n = static_cast<int>(state.range(0));
    int v = 0;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start, not at the first upsert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int k = 0; k < n; ++k) {
            // The same n keys come back every round, so after the first round each upsert updates
            // an existing row. With n = 3, round one writes 0, 1, 2 and round two 3, 4, 5.
            const std::string key = "key" + std::to_string(k);
            // SQLITE_TRANSIENT makes SQLite copy the text, because key dies at the end of this
            // turn of the loop.
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, v++);
            sqlite3_step(upsert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Finalize comes before close: sqlite3_close refuses a connection that still has live
    // statements.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    // Counts single writes, not transactions, so the rates for 1 and 3 keys compare directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SqliteBatchedTransaction)->Arg(1)->Arg(3);

// The baseline for BM_SqliteSetInt: same key and same alternating values, with no database behind
// them.
void BM_MemorySetInt(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    int i = 0;
    for (auto _ : state)
        store.Set("_can_play_sound", i++ & 1);
}
BENCHMARK(BM_MemorySetInt);

void BM_SqliteGetString(benchmark::State& state) {
    BenchDir dir;
    auto store = platform::SqlitePreferenceStore::Open(dir.path / "prefs.db");
    // Written once ahead of the loop, so only the reads are timed.
    store->Set("GAMEDataSave", PlayerRecordText());
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Get("GAMEDataSave"));
}
BENCHMARK(BM_SqliteGetString);

void BM_JsonSerializePlayer(benchmark::State& state) {
    // Parsed once outside the loop, so the timing covers serializing alone.
    auto player = engine::Json::Deserialize<Player>(PlayerRecordText());
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Json::Serialize(*player));
}
BENCHMARK(BM_JsonSerializePlayer);

void BM_JsonDeserializePlayer(benchmark::State& state) {
    const std::string text = PlayerRecordText();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Json::Deserialize<Player>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonDeserializePlayer);

} // namespace
