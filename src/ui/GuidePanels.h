#pragma once
// The tutorial hands of the first three levels: aim and shoot (level index 0), bank a shot off the wall
// (index 1), and use a prop (index 2). The first two pulse their text and move the hand between two
// marks; the prop hint lifts the prop buttons above its dimmer until the player touches the screen.
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class UIPopAnimate;

// ShootBallGuide and ShootRefringenceBallGuide behave alike.
class ShootGuideBase : public engine::Component {
public:
    engine::NodeId text;    // the hint text (its outline is the textLine)
    engine::NodeId pic;     // the moving hand
    engine::NodeId picPos0; // start and end of the hand's move
    engine::NodeId picPos1;

    // Pops the hint in and starts its endless text pulse and hand move.
    void TweenEffect();
    // Stops them: text at full opacity, the hand back at its start.
    void StopEffect();

    void RemapRefs(const engine::NodeMap& map) override;

protected:
    ShootGuideBase() = default;
    ShootGuideBase(const ShootGuideBase&) = default;
};

class ShootBallGuide : public engine::ComponentT<ShootBallGuide, ShootGuideBase> {};
class ShootRefringenceBallGuide : public engine::ComponentT<ShootRefringenceBallGuide, ShootGuideBase> {};

class UsePropGuide : public engine::ComponentT<UsePropGuide> {
public:
    engine::NodeId propText;                // its pulse is the "text tween"
    engine::NodeId PropBtnTransPanel_Guide; // above the hint's dimmer
    engine::NodeId PropBtnTransPanel;       // the buttons' normal parent
    engine::NodeId PropBtnTrans;            // the prop buttons' node

    // Lifts the buttons where they are drawn now (the screen shows the prop bar first).
    void TweenBtn();
    // Puts them back into the prop bar at their place there.
    void ResetBtnTween();
    bool lifted() const;

    void Update() override;
    void RemapRefs(const engine::NodeMap& map) override;

private:
    engine::Vec3 restPosition_{};
    engine::Vec3 restScale_ = engine::Vec3::One();
};
