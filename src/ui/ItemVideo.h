#pragma once
// The rewarded videos that pay game items (the refill and prop offers). They go through the overseas game
// shell when the scene has one (its advert-loading wait, its reward rules); without a shell, straight to
// the overseas service with the advert-loading overlay up meanwhile. Either way an item is granted only
// for a video watched to its reward, never for a failed or skipped one.
#include <string>

#include "board/BallKinds.h"

namespace ItemVideo {

// Whether a video's outcome pays an item (the service's outcome codes "-1" failed, "-2" no reward).
bool IsPaid(const std::string& coinStr, const std::string& moneyStr, double revenue);

// Five more balls (GameData::AddBall, which ignores an answer that comes after the level moved on).
void PlayRefill();
// Three of `type`, then "Use_Prop_Evt" so the in-game screen arms it.
void PlayProp(E_PropType type);

} // namespace ItemVideo
