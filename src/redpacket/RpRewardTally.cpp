#include "redpacket/RpRewardTally.h"

#include "engine/core/Log.h"
#include "sdk/oversea/SdkInput.h"

#include <charconv>
#include <cmath>

void RpRewardTally::Add(std::string_view coinNum, std::string_view moneyNum) {
    if (auto coins = OverSeaSDK::ParseNumber(coinNum))
        num += *coins;
    else
        engine::Log::Warn("UIGetRpNew: coin amount is not a number; not added");
    if (auto money = OverSeaSDK::ParseNumber(moneyNum))
        rpNum += *money;
    else
        engine::Log::Warn("UIGetRpNew: money amount is not a number; not added");
}

void RpRewardTally::Reset() {
    num = 0;
    rpNum = 0;
}

std::string RpRewardTally::CoinText() const {
    return "+" + FormatNumber(num);
}

std::string RpRewardTally::MoneyText(std::string_view unit) const {
    return "≈" + std::string(unit) + " " + FormatNumber(rpNum);
}

std::string RpRewardTally::FormatNumber(double value) {
    if (!std::isfinite(value))
        return "0";
    constexpr double kScale = 1e9;
    if (std::fabs(value) < 1e15)
        value = std::round(value * kScale) / kScale;
    if (value == 0)
        value = 0; // no "-0"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
