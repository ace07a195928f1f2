/*
 * Drives the tutorial hints' animations and undoes them again. Starting a hint resolves its node
 * ids, pops the window in and starts looping tweens tagged with the hint component, so a single
 * Kill on that tag ends them. Stopping also restores what the tweens or the lift changed: text
 * alpha, the hand's place, the prop buttons' parent. A node that no longer resolves is skipped.
 */
#include "ui/GuidePanels.h"

#include "components/UIPopAnimate.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using engine::Node;

// The hints' own tweens carry the hint component as their id, apart from the pop-in's (the node's), so
// stopping the effect leaves the pop-in running.

namespace {
constexpr float kTextPulse = 1.2f;

// Text swings between its current alpha and 0.4, the shadow down to 0, both over 1.2 each way so
// that they stay in step; a full cycle takes 2.4.
void PulseText(const void* owner, Node& textNode) {
    engine::TweenManager& tweens = engine::Tweens::Main();
    if (auto* t = textNode.GetComponent<engine::ui::Text>()) {
        engine::ui::UiTween::FadeGraphic(tweens, *t, 0.4f, kTextPulse)
            .Loops(engine::kLoopForever, engine::LoopMode::Yoyo)
            .Id(owner);
    }
    if (auto* o = textNode.GetComponent<engine::ui::Shadow>()) {
        engine::ui::UiTween::FadeShadow(tweens, *o, 0.0f, kTextPulse)
            .Loops(engine::kLoopForever, engine::LoopMode::Yoyo)
            .Id(owner);
    }
}

// A pulse can be stopped at any point of its fade, so both alphas are set outright.
void FullText(Node* textNode) {
    if (!textNode)
        return;
    if (auto* t = textNode->GetComponent<engine::ui::Text>())
        t->SetAlpha(1);
    if (auto* o = textNode->GetComponent<engine::ui::Shadow>())
        o->SetAlpha(1);
}
} // namespace

void ShootGuideBase::TweenEffect() {
    if (auto* pop = GetComponent<UIPopAnimate>())
        pop->PopStart();
    // Clears an earlier run first, so a second call stacks no loops and the hand sets off from
    // picPos0.
    StopEffect();
    engine::World& world = node()->world();
    if (Node* t = world.Resolve(text))
        PulseText(this, *t);
    Node* hand = world.Resolve(pic);
    Node* end = world.Resolve(picPos1);
    if (!hand || !end)
        return;
    engine::SequenceHandle seq = engine::Tweens::NewSequence();
    // The hand first scales from picPos0's scale to 1 (0.5), then travels (1.0); Yoyo plays this
    // backwards, so a round trip takes 3.0.
    seq.Append(engine::TweenScale(*hand, engine::Vec3::One(), 0.5f).Id(this));
    // The target is a local position, so the hand and picPos1 need parents that share one space.
    seq.Append(engine::TweenLocalMove(*hand, end->localPosition(), 1.0f).Id(this));
    seq.Loops(engine::kLoopForever, engine::LoopMode::Yoyo).Id(this);
}

void ShootGuideBase::StopEffect() {
    engine::Tweens::Kill(this);
    engine::World& world = node()->world();
    FullText(world.Resolve(text));
    Node* hand = world.Resolve(pic);
    Node* start = world.Resolve(picPos0);
    if (hand && start) {
        hand->SetPosition(start->position());
        hand->SetLocalScale(start->localScale());
    }
}

void ShootGuideBase::RemapRefs(const engine::NodeMap& map) {
    text = map.Map(text);
    pic = map.Map(pic);
    picPos0 = map.Map(picPos0);
    picPos1 = map.Map(picPos1);
}

void UsePropGuide::TweenBtn() {
    if (auto* pop = GetComponent<UIPopAnimate>())
        pop->PopStart();
    engine::World& world = node()->world();
    if (Node* t = world.Resolve(propText))
        PulseText(this, *t);
    Node* buttons = world.Resolve(PropBtnTrans);
    Node* guide = world.Resolve(PropBtnTransPanel_Guide);
    // Buttons already lifted must not be measured again: their local values under the guide would
    // overwrite the saved place in the bar.
    if (!buttons || !guide || buttons->parent() == guide)
        return;
    // Their place in the prop bar, so that they go back to it wherever the bar is when the hint ends.
    restPosition_ = buttons->localPosition();
    restScale_ = buttons->localScale();
    buttons->SetParent(guide, true);
}

void UsePropGuide::ResetBtnTween() {
    engine::Tweens::Kill(this);
    engine::World& world = node()->world();
    FullText(world.Resolve(propText));
    Node* buttons = world.Resolve(PropBtnTrans);
    Node* panel = world.Resolve(PropBtnTransPanel);
    // Buttons already in the bar are left alone, so the rest values are not applied to buttons
    // that were never lifted.
    if (!buttons || !panel || buttons->parent() == panel)
        return;
    buttons->SetParent(panel, false);
    buttons->SetLocalPosition(restPosition_);
    buttons->SetLocalScale(restScale_);
}

// The buttons' parent is itself the state, so no separate flag can drift from it.
bool UsePropGuide::lifted() const {
    Node* buttons = node()->world().Resolve(PropBtnTrans);
    Node* guide = node()->world().Resolve(PropBtnTransPanel_Guide);
    return buttons && guide && buttons->parent() == guide;
}

void UsePropGuide::Update() {
    if (!engine::Input::GetPointerDown())
        return;
    // A press anywhere ends the hint. The buttons go home before the node is switched off, so they
    // are not left under the guide.
    ResetBtnTween();
    node()->SetActive(false);
}

void UsePropGuide::RemapRefs(const engine::NodeMap& map) {
    propText = map.Map(propText);
    PropBtnTransPanel_Guide = map.Map(PropBtnTransPanel_Guide);
    PropBtnTransPanel = map.Map(PropBtnTransPanel);
    PropBtnTrans = map.Map(PropBtnTrans);
}
