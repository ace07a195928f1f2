#pragma once
// The amounts of the reward dialog (UIGetRpNew): coins and money add up over consecutive rewards while
// the dialog stays open, and start again from 0 when it is claimed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class RpRewardTally {
public:
    // Adds one paid reward's texts. A text that is not a number adds nothing (logged).
    void Add(std::string_view coinNum, std::string_view moneyNum);
    void Reset();
    // "+1500"
    std::string CoinText() const;
    // "≈Rp 0.3"
    std::string MoneyText(std::string_view unit) const;

    // Shortest text that reads back as the value, after dropping sums' binary noise beyond 9 decimals
    // (0.1 + 0.2 shows as 0.3); whole numbers without a decimal point.
    static std::string FormatNumber(double value);

    // A money text as an exact decimal: units of 10^-scale ("0.15" -> 15, scale 2). Nothing when the
    // text is not a plain decimal number of at most 18 digits.
    struct Decimal {
        int64_t units = 0;
        int scale = 0;
    };
    static std::optional<Decimal> ParseDecimal(std::string_view text);
    // The exact sum; nothing when it would not fit.
    static std::optional<Decimal> Sum(Decimal a, Decimal b);
    // Default formatting: no trailing zeros after the point, no point for whole amounts.
    static std::string FormatDecimal(Decimal d);

    double num = 0;
    // Money is added exactly, as the decimal texts the service gives (never in binary floating point).
    Decimal rpNum;
};
