// The saved player record: any stored text reads without a crash, and what reads writes back to a text
// that reads as the same record.
#include "FuzzSupport.h"

#include "game/DataSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    int problems = 0;
    const std::optional<DataSave> first = engine::Json::Deserialize<DataSave>(fuzz::Text(data, size), "fuzz", problems);
    if (!first)
        return 0;
    const std::string written = engine::Json::Serialize(*first);
    int again = 0;
    const std::optional<DataSave> second = engine::Json::Deserialize<DataSave>(written, "fuzz", again);
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(again == 0);
    FUZZ_CHECK(engine::Json::Serialize(*second) == written);
    FUZZ_CHECK(second->lv == first->lv && second->preLv == first->preLv);
    return 0;
}
