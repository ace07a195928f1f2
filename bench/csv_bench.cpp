// Parsing a 1 MB table, as the game does once per table at start-up. Goal: at most 10 ms.
#include "csv/CsvTable.h"

#include <benchmark/benchmark.h>

#include <string>

using QevUtils::EasyCSV::CsvTable;

namespace {

constexpr size_t kTarget = 1 << 20;

// Shaped like the level table: three columns, the map a long cell of 80 lines of 11 characters.
std::string LevelTable() {
    std::string text = "level,ballNum,map\r\nint,int,string\r\n";
    const std::string kinds = "0123456789!@#$%^&*()";
    for (int level = 0; text.size() < kTarget; ++level) {
        text += std::to_string(level) + "," + std::to_string(20 + level % 30) + ",";
        for (int i = 0; i < 880; ++i)
            text += kinds[static_cast<size_t>(level * 7 + i * 13) % kinds.size()];
        text += "\r\n";
    }
    return text;
}

// Shaped like a text table: many short cells, some quoted with separators and doubled quotes inside.
std::string WordTable() {
    std::string text = "key,EN,CN,FR,DE,ES,JA,KO\r\n,desc,desc,desc,desc,desc,desc,desc\r\n";
    for (int row = 0; text.size() < kTarget; ++row) {
        text += "key_" + std::to_string(row);
        for (int c = 0; c < 7; ++c) {
            if ((row + c) % 5 == 0)
                text += ",\"Say \"\"hi\"\", then go, please\"";
            else
                text += ",Text number " + std::to_string(row * 7 + c);
        }
        text += "\r\n";
    }
    return text;
}

// Each iteration builds the table (column names, row ids) and frees it again.
void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        CsvTable table("bench", text, true, true);
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseLevelTable1MB(benchmark::State& state) {
    static const std::string text = LevelTable();
    Parse(state, text);
}
void BM_ParseWordTable1MB(benchmark::State& state) {
    static const std::string text = WordTable();
    Parse(state, text);
}

} // namespace

BENCHMARK(BM_ParseLevelTable1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWordTable1MB)->Unit(benchmark::kMillisecond);
