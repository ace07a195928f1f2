#pragma once
// The amounts of the reward dialog (UIGetRpNew): coins and money add up over consecutive rewards while
// the dialog stays open, and start again from 0 when it is claimed.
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

    double num = 0;
    double rpNum = 0;
};
