#pragma once
// Floating messages: the message tip, the ball text and the shot text. The pooled tip objects belong to
// the screens; until they are installed (GameServices) a tip is only a call.
#include <string>

#include "engine/core/Math.h"

class TipManager {
public:
    void ShowMsg(const std::string& msg);
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos);
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos);
};
