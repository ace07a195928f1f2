#pragma once
// Callback kinds and enumerations of the overseas red-packet service.
#include "sdk/korvane/CallbackList.h"

#include <functional>
#include <string>

namespace OverSeaSDK {

using Korvane::Lifetime;

using OneStrParamCallback = std::function<void(const std::string&)>;
using TwoStrParamCallback = std::function<void(const std::string&, const std::string&, double)>;
using TwoParamStrAndDoubleCallback = std::function<void(const std::string&, const std::string&, double)>;
using VoidCallback = std::function<void()>;
using BoolCallback = std::function<void(bool)>;
// The caller's callback of one rewarded video: (flag, amount text, money text, revenue).
using RewardedVideoCallback = std::function<void(bool, const std::string&, const std::string&, double)>;

enum class E_ChannelId { ForceArChannel = 0, ForceIdChannel = 1 };
enum class E_FirstWithdrawState { RecommendGame = 0, FirstWithdraw = 1 };
enum class E_NativeSizeType { Small = 0, Middle = 1, Big = 2 };

const char* ToString(E_ChannelId id);

} // namespace OverSeaSDK
