#pragma once
// The red-packet side's floating messages ("ad is error", a failed advert, notices of the service): a
// short text on a dark pill that rises and fades out, a new copy of the template per message, several
// at once; each removes itself after 1.9 s.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class UIRBMsgTip : public engine::ComponentT<UIRBMsgTip> {
public:
    static constexpr float kMaxWidth = 720;
    static constexpr float kWrappedHeight = 43;

    engine::NodeId txtInfo;
    // Text box size the message was given (wrapped: 720 wide).
    bool wrapped = false;

    void Msg(const std::string& msg);
    // A message wraps when its character count times the font size exceeds 720.
    static bool Wraps(const std::string& msg, int fontSize);
    void RemapRefs(const engine::NodeMap& map) override;
};

class UIRBTipsCtr : public engine::ComponentT<UIRBTipsCtr> {
public:
    static UIRBTipsCtr* I();
    engine::NodeId trsRoot;  // parent of the messages
    engine::NodeId goMsgTip; // the hidden template carrying UIRBMsgTip

    void ShowMsg(const std::string& msg);
    int shownCount() const;

    void Awake() override;
    void OnDestroy() override;
    void RemapRefs(const engine::NodeMap& map) override;
};

namespace ui {
// The controller with its message template under `parent` (messages show over every window).
UIRBTipsCtr& BuildRBTips(engine::Node& parent);
} // namespace ui
