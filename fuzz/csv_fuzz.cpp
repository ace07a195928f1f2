// The CSV reader: any text reads without a crash, and a table written out reads back as the same table
// (the writer quotes what needs quoting, so its text is a fixed point after one round).
#include "FuzzSupport.h"

#include "csv/CsvTable.h"

using QevUtils::EasyCSV::CsvTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    CsvTable first("Fuzz", fuzz::Text(data, size), true, true);
    for (int row = 0; row < first.RowCount(); ++row)
        (void)first.Read(row, 0);
    (void)first.Read("id", "name");
    const std::string written = first.GetData(CsvTable::LineBreak::LF);
    CsvTable second("Fuzz", written, true, true);
    FUZZ_CHECK(second.RowCount() == first.RowCount());
    FUZZ_CHECK(second.GetData(CsvTable::LineBreak::LF) == written);
    for (int row = 0; row < first.RowCount(); ++row) {
        const auto& a = first.RawDataList()[static_cast<size_t>(row)];
        for (size_t col = 0; col < a.size(); ++col)
            FUZZ_CHECK(second.Read(row, static_cast<int>(col)) == a[col]);
    }
    return 0;
}
