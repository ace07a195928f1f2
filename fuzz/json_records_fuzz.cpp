// The JSON records read from the assets (the table list, the language setup, the links, the SDK's
// native settings) and JSON text as such: any text reads without a crash, and a record or value that
// reads writes back to a text that reads as the same.
#include "FuzzSupport.h"

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"
#include "game/LevelTables.h"
#include "i18n/I18nConfig.h"
#include "redpacket/URLConfig.h"
#include "sdk/native/Ads.h"
#include "sdk/native/SdkConfig.h"

namespace {

template <class T> void RoundTrip(std::string_view text) {
    const std::optional<T> first = engine::Json::Deserialize<T>(text, "fuzz");
    if (!first)
        return;
    const std::string written = engine::Json::Serialize(*first);
    const std::optional<T> second = engine::Json::Deserialize<T>(written, "fuzz");
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(engine::Json::Serialize(*second) == written);
}

void ValueRoundTrip(std::string_view text) {
    const std::optional<engine::JsonValue> first = engine::Json::Parse(text, "fuzz");
    if (!first)
        return;
    const std::string written = engine::Json::Dump(*first);
    const std::optional<engine::JsonValue> second = engine::Json::Parse(written, "fuzz");
    FUZZ_CHECK(second.has_value());
    FUZZ_CHECK(engine::Json::Dump(*second) == written);
}

// The table list as the game reads it: from the assets (here an in-memory file), then each table named.
void TableList(std::string_view text) {
    engine::Resources::AddFixture("CSVRoot/FuzzList.json", std::string(text));
    for (const auto& [name, table] : LevelTables::ReadTableList("CSVRoot/FuzzList"))
        FUZZ_CHECK(!name.empty());
    engine::Resources::ClearFixtures();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool rooted = [] {
        engine::Resources::SetRoot("/nonexistent-fuzz-assets"); // only the in-memory files
        return true;
    }();
    (void)rooted;
    const std::string_view text = fuzz::Text(data, size);
    ValueRoundTrip(text);
    RoundTrip<QevUtils::I18n::I18nConfig>(text);
    RoundTrip<URLConfig>(text);
    RoundTrip<QevNative::SdkConfig>(text);
    RoundTrip<QevNative::Ads::VantuAdConfig>(text);
    TableList(text);
    return 0;
}
