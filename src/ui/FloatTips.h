#pragma once
// The floating texts: the short message (MsgTip, pool "UIMsgTip"), a removed ball's points (BallStrTip,
// pool "UIBallStrTip") and a shot's score and praise (BallTip, pool "UIBallTip"). Each is a pooled object
// with a text and a group-alpha control that rises, fades and goes back to its pool.
//
// TipPools is the scene component that holds the three pools and the two parents the texts show under
// (messages over everything, ball texts over the board), and places ball texts over their world point:
// moved inside the root canvas (the portrait column) by their measured size, and up or down off the
// ball texts still shown that they would otherwise cover at some time while both rise.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Text;
}

class FloatTipBase : public engine::Component {
public:
    engine::NodeId txtInfo;
    std::string pool; // the pool the tip goes back to

    engine::ui::Text* text() const;
    // Scale 1, alpha 1, the text set and the box fitted to it; no motion yet.
    void SetMessage(const std::string& msg);
    // The canvas rectangle the message's letters (with their outline) cover where the tip stands now.
    engine::Rect InkRect() const;
    void RemapRefs(const engine::NodeMap& map) override;

protected:
    FloatTipBase() = default;
    FloatTipBase(const FloatTipBase&) = default;
    void BackToPool();
};

// The message: visible 1.9 s, rising during 0.5-1.2 s and fading from 1.5 s.
class MsgTip : public engine::ComponentT<MsgTip, FloatTipBase> {
public:
    void Msg(const std::string& msg);
    // The motion of Msg for the message already set.
    void Play();
};

// Ball texts: after `wait` s the outline goes and the text fades out while it rises 100 units in `move` s.
class BallTextTip : public FloatTipBase {
public:
    static constexpr float kRise = 100.0f;

    void Msg(const std::string& msg);
    // The outline, fade and rise of Msg for the message already set, from where the tip stands.
    void Play();
    // How far the tip has risen `age` seconds after Play, and its age now.
    float RiseAt(float age) const;
    float age() const;
    float lifetime() const { return wait_ + move_; }

protected:
    BallTextTip(float wait, float move) : wait_(wait), move_(move) {}
    BallTextTip(const BallTextTip&) = default;

private:
    float wait_;
    float move_;
    double playedAt_ = 0;
};
class BallStrTip : public engine::ComponentT<BallStrTip, BallTextTip> {
public:
    BallStrTip() : ComponentT(0.2f, 0.5f) {}
};
class BallTip : public engine::ComponentT<BallTip, BallTextTip> {
public:
    BallTip() : ComponentT(0.3f, 0.7f) {}
};

class TipPools : public engine::ComponentT<TipPools> {
public:
    static TipPools* I();

    engine::NodeId trsRoot;         // parent of messages
    engine::NodeId trsRoot_ballStr; // parent of ball texts
    engine::NodeId msgPool, ballStrPool, ballTipPool;
    // World point to screen pixels (the main camera).
    std::function<engine::Vec2(engine::Vec3)> worldToScreen;

    void ShowMsg(const std::string& msg);
    void ShowBallStr(const std::string& msg, engine::Vec3 worldPos);
    void ShowBallTip(const std::string& msg, engine::Vec3 worldPos);
    // Back into the pool named `pool`.
    void Put(std::string_view pool, engine::Node* tip);
    int shownCount() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Node* Take(engine::NodeId pool, engine::NodeId parent);
    template <class Tip>
    void ShowBallText(engine::NodeId pool, const std::string& msg, engine::Vec3 worldPos);
    // Moves a new ball text, as little as it can, to a height inside the root canvas where it meets no
    // shown ball text during the rise and fade of both.
    void Place(BallTextTip& tip);
};
