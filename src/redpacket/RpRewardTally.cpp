/*
 * Sums coins as a double and money as a scaled integer, and turns both into display text. Add
 * handles its two texts separately, so a bad one leaves its own total unchanged while the other
 * still counts. Between rewards the totals stay until Reset.
 */
#include "redpacket/RpRewardTally.h"

#include "engine/core/Log.h"
#include "sdk/oversea/SdkInput.h"

#include <charconv>
#include <algorithm>
#include <cmath>

void RpRewardTally::Add(std::string_view coinNum, std::string_view moneyNum) {
    if (auto coins = OverSeaSDK::ParseNumber(coinNum))
        num += *coins;
    else
        engine::Log::Warn("UIGetRpNew: coin amount is not a number; not added");
    auto money = ParseDecimal(moneyNum);
    auto sum = money ? Sum(rpNum, *money) : std::nullopt;
    if (sum)
        rpNum = *sum;
    else
        engine::Log::Warn("UIGetRpNew: money amount is not a decimal number (or too large); not added");
}

void RpRewardTally::Reset() {
    num = 0;
    rpNum = {};
}

std::string RpRewardTally::CoinText() const {
    return "+" + FormatNumber(num);
}

std::string RpRewardTally::MoneyText(std::string_view unit) const {
    return "≈" + std::string(unit) + " " + FormatDecimal(rpNum);
}

// Outer spaces and one sign are accepted: " -0.15 " gives units -15, scale 2, and ".5" gives 5,
// scale 1. A second point falls through to the digit test and rejects the text.
std::optional<RpRewardTally::Decimal> RpRewardTally::ParseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Decimal d;
    int digits = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // Eighteen digits stay below the int64_t limit of about 9.2e18, so the multiplication
        // below cannot overflow. Leading zeros count too.
        if (c < '0' || c > '9' || ++digits > 18)
            return std::nullopt;
        d.units = d.units * 10 + (c - '0');
        d.scale += point ? 1 : 0;
    }
    if (digits == 0)
        return std::nullopt;
    if (negative)
        d.units = -d.units;
    return d;
}

// Both values are brought to the larger scale before adding: 0.15 + 0.2 becomes 15 + 20 at scale
// 2, giving 35. The arguments are copies, so a failed widening leaves the caller's total alone.
std::optional<RpRewardTally::Decimal> RpRewardTally::Sum(Decimal a, Decimal b) {
    auto widen = [](Decimal& d, int scale) {
        for (; d.scale < scale; ++d.scale) {
            if (__builtin_mul_overflow(d.units, int64_t{10}, &d.units))
                return false;
        }
        return true;
    };
    const int scale = std::max(a.scale, b.scale);
    Decimal out{0, scale};
    if (!widen(a, scale) || !widen(b, scale) || __builtin_add_overflow(a.units, b.units, &out.units))
        return std::nullopt;
    return out;
}

std::string RpRewardTally::FormatDecimal(Decimal d) {
    while (d.scale > 0 && d.units % 10 == 0) {
        d.units /= 10;
        --d.scale;
    }
    const bool negative = d.units < 0;
    // Negating as unsigned also covers the lowest int64_t, whose positive value does not fit the
    // signed type.
    std::string digits = std::to_string(negative ? -static_cast<uint64_t>(d.units) : static_cast<uint64_t>(d.units));
    if (d.scale > 0) {
        // Pads so that a digit stands before the point: units 5 at scale 2 becomes "005", then
        // "0.05".
        if (digits.size() <= static_cast<size_t>(d.scale))
            digits.insert(0, static_cast<size_t>(d.scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(d.scale), ".");
    }
    return negative ? "-" + digits : digits;
}

std::string RpRewardTally::FormatNumber(double value) {
    if (!std::isfinite(value))
        return "0";
    constexpr double kScale = 1e9;
    // From 1e15 on, neighbouring doubles lie at least 0.125 apart, so there is no ninth decimal to
    // round.
    if (std::fabs(value) < 1e15)
        value = std::round(value * kScale) / kScale;
    if (value == 0)
        value = 0; // no "-0"
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
