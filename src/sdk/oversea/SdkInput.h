#pragma once
// Everything that arrives from the SDK (amount texts, rates, JSON, picture paths) is outside input.
// These helpers read it defensively: a malformed value is reported as absent (or the caller's last good
// value is kept), never trusted and never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OverSeaSDK {

// A plain decimal number: optional sign, digits with at most one '.', optional exponent; surrounding
// spaces allowed; at most 64 characters; finite. Anything else (units, thousands separators, "nan") is
// nullopt.
std::optional<double> ParseNumber(std::string_view text);

// The exchange rate text: a positive finite number, else `lastGood` (and one log line).
double ParseRate(std::string_view text, double lastGood);

// A text fit to show or pass on: valid UTF-8, no control characters other than tab and line breaks,
// at most maxBytes long.
bool IsSaneText(std::string_view text, size_t maxBytes = 1024);

// What a rewarded video's outcome ("onReward": amount, money, revenue) means.
enum class E_RewardOutcome {
    CashPaid,  // money text present and the amount is a number other than the codes: a cash reward
    Completed, // money text empty and revenue is not a code: watched to the end, no cash
    NoReward,  // code -2: closed before the reward
    Failed,    // code -1, or an amount that is not a number
};
E_RewardOutcome ClassifyReward(std::string_view amount, std::string_view money, double revenue);
// True for outcomes that earn what the video was watched for (cash, or game items).
inline bool IsRewarded(E_RewardOutcome o) {
    return o == E_RewardOutcome::CashPaid || o == E_RewardOutcome::Completed;
}

// Reads a local picture named by the SDK (the publisher's logo). The path may carry a "file://" prefix;
// it must be absolute, name a regular file (no link, device or folder) of at most maxBytes, and hold a
// PNG or JPEG picture. The file is only read. nullopt (and one log line) otherwise.
inline constexpr size_t kMaxPictureBytes = 4u << 20;
std::optional<std::vector<uint8_t>> ReadPictureFile(std::string_view path,
                                                    size_t maxBytes = kMaxPictureBytes);

} // namespace OverSeaSDK
