#pragma once
// Names of the global events of the overseas cash side (raised on QevEvents::GlobalEvent).
#include <string>
#include <string_view>

struct OSEvents {
    // No payload: the balance panels reread the balance.
    static constexpr std::string_view OnFreshRealMoneyNum = "OnFreshRealMoneyNum";
    // (string distanceStr, string coinStr, double progress): the withdrawal bar; progress >= 1 means reached.
    static constexpr std::string_view OnFreshRealMoneyNumWithParam = "OnFreshRealMoneyNumWithParam";
    // Read-only; nothing raises it in this edition.
    static inline const std::string RequestWithDrawTaskState_Succ = "RequestWithDrawTaskState_Succ";
};
