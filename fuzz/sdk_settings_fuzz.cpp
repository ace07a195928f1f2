// The SDK stand-in's settings file: any text gives settings (the defaults for what does not read)
// without a crash, and reading is deterministic; the game configuration it answers with is read by the
// game as the SDK's answer.
#include "FuzzSupport.h"

#include "platform/sdk/StandInSettings.h"
#include "sdk/oversea/GameConfigParam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    const auto settings = engine::standin::StandInSettings::Parse(text, "fuzz");
    const auto again = engine::standin::StandInSettings::Parse(text, "fuzz");
    FUZZ_CHECK(settings.gameConfigText == again.gameConfigText && settings.seed == again.seed);
    (void)OverSeaSDK::GameConfigParam::Parse(settings.gameConfigText);
    return 0;
}
