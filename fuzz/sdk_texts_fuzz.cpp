// What the SDK answers as text: amounts, money and rates (one per line of the input) and its game
// configuration (the whole input). Numbers that read are finite and read back from their own shortest
// text; a rate is always positive; a configuration that reads writes back to the same record.
#include "FuzzSupport.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/json/Json.h"
#include "sdk/oversea/GameConfigParam.h"
#include "sdk/oversea/SdkInput.h"

namespace {

void Number(std::string_view text) {
    const std::optional<double> value = OverSeaSDK::ParseNumber(text);
    if (!value)
        return;
    FUZZ_CHECK(std::isfinite(*value));
    const std::optional<double> again = OverSeaSDK::ParseNumber(fmt::format("{}", *value));
    FUZZ_CHECK(again && *again == *value);
}

void Rate(std::string_view text) {
    constexpr double kLastGood = 2.5;
    const double rate = OverSeaSDK::ParseRate(text, kLastGood);
    FUZZ_CHECK(std::isfinite(rate) && rate > 0);
    const std::optional<double> value = OverSeaSDK::ParseNumber(text);
    FUZZ_CHECK(rate == (value && *value > 0 ? *value : kLastGood));
}

void GameConfig(std::string_view text) {
    const auto first = OverSeaSDK::GameConfigParam::Parse(text);
    if (!first)
        return;
    FUZZ_CHECK(first->hall_redPacket_interval >= 0);
    const std::string written = engine::Json::Serialize(*first);
    const auto second = OverSeaSDK::GameConfigParam::Parse(written);
    FUZZ_CHECK(second && engine::Json::Serialize(*second) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    std::string_view parts[3];
    std::string_view rest = text;
    for (auto& part : parts) {
        const size_t nl = rest.find('\n');
        part = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
    for (const auto& part : parts) {
        Number(part);
        Rate(part);
        FUZZ_CHECK(!OverSeaSDK::IsSaneText(part, 64) || part.size() <= 64);
    }
    const double revenue = OverSeaSDK::ParseNumber(parts[2]).value_or(0);
    (void)OverSeaSDK::ClassifyReward(parts[0], parts[1], revenue);
    GameConfig(text);
    return 0;
}
