/*
 * Drives three reward effects and registers the prefab of a coin emitter. RBBhvParticle runs a
 * coroutine that waits, plays its burst and then hides, pools or destroys its node. UIFlyTipRoot
 * and UIHanderMove use tween sequences tagged with an id, by which they are killed before a
 * restart or on disable; both record a rest position in Awake and return to it, so Awake has to
 * run before Fly or OnEnable. RegisterFlyItemTemplate only configures the emitter, whose behaviour
 * belongs to UIRBFlyItem.
 */
#include "ui/RewardEffects.h"

#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "redpacket/OSGameManager.h"
#include "redpacket/UIRBFlyItem.h"
#include "ui/UiBurst.h"
#include "ui/UiKit.h"

using engine::Node;
using engine::Vec3;

// ---- particle ----

void RBBhvParticle::Awake() {
    const UiBurst* burst = node()->GetComponent<UiBurst>();
    // Read once, so a later change to the burst's duration is not picked up. Without a UiBurst it
    // is 0 and Run reaches its ending after a zero wait.
    mParticleMaxTime = burst ? burst->duration : 0.0f;
}

void RBBhvParticle::Play(const std::string& poolName) {
    mPoolName = poolName;
    // Undoes the hiding done by the Visible ending, so the same object can be played again.
    node()->SetActive(true);
    StartRoutine(Run());
}

engine::Routine RBBhvParticle::Run() {
    if (delayPlayTime > 0)
        co_await engine::WaitSeconds(delayPlayTime);
    ++playCount;
    if (auto* burst = node()->GetComponent<UiBurst>())
        burst->Play();
    // With a delay of 0.5 and a duration of 1.2 the ending comes 1.7 s after Play.
    co_await engine::WaitSeconds(mParticleMaxTime);
    switch (particleType) {
    case E_RBParticleType::Visible:
        node()->SetActive(false);
        break;
    case E_RBParticleType::Pool:
        // Without the pool the object stays as it is (shown).
        if (OSGameManager* shell = OSGameManager::I(); shell && !mPoolName.empty())
            shell->PutTarget(mPoolName, node());
        break;
    case E_RBParticleType::Destroy:
        engine::Destroy(node());
        break;
    }
}

// ---- gain text ----

std::string UIFlyTipRoot::TextFor(int value) {
    // 5 gives "+5", 0 gives "0", and -3 gives "-3" with the sign that to_string writes.
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void UIFlyTipRoot::Awake() {
    posInit = node()->localPosition();
}

void UIFlyTipRoot::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

void UIFlyTipRoot::Fly(int value) {
    Node& self = *node();
    self.SetActive(true);
    if (Node* t = self.world().Resolve(txtInfo))
        if (auto* text = t->GetComponent<engine::ui::Text>())
            text->text = TextFor(value);
    // The order matters: the kill stops a running flight with its hiding callback, then the text
    // returns to its rest position, and only then is the target height read. Otherwise a second
    // Fly halfway up would aim 40 above that point, and the text would climb further each time.
    engine::Tweens::Kill(&self);
    self.SetLocalPosition(posInit);
    engine::SequenceHandle seq = engine::Tweens::NewSequence().Id(&self);
    seq.AppendInterval(0.15f);
    seq.Append(engine::TweenMoveY(self, self.position().y + 40.0f, 0.7f));
    seq.AppendInterval(0.2f);
    const engine::NodeId id = self.id();
    seq.AppendCallback([w = &self.world(), id] {
        if (Node* n = w->Resolve(id))
            n->SetActive(false);
    });
}

// ---- tap hint ----

void UIHanderMove::RemapRefs(const engine::NodeMap& map) {
    trsHander = map.Map(trsHander);
    trsCircle = map.Map(trsCircle);
}

void UIHanderMove::Awake() {
    if (Node* hand = world().Resolve(trsHander))
        posBegin = hand->localPosition();
    if (Node* circle = world().Resolve(trsCircle))
        circle->SetLocalPosition(posEnd);
}

void UIHanderMove::OnEnable() {
    Node* hand = world().Resolve(trsHander);
    Node* circle = world().Resolve(trsCircle);
    if (!hand || !circle)
        return;
    using engine::EaseType;
    // The three sequences last 2 s each (press 1 + 1, grow 0.85 + 1 + 0.15, fade 0.85 + 0.5 + 0.5
    // + 0.15), which keeps the endless loops in step; a change to one needs the same total in the
    // others. The circle starts at 0.85 s, just before the hand arrives at 1 s.
    engine::SequenceHandle press = engine::Tweens::NewSequence().Id(this);
    press.Append(engine::TweenLocalMove(*hand, posEnd, 1.0f).Ease(EaseType::InOutSine));
    press.Join(engine::TweenScale(*hand, Vec3{0.9f, 0.9f, 1}, 1.0f).Ease(EaseType::InOutSine));
    press.Append(engine::TweenLocalMove(*hand, posBegin, 1.0f).Ease(EaseType::InOutSine));
    press.Join(engine::TweenScale(*hand, Vec3::One(), 1.0f).Ease(EaseType::InOutSine));
    press.Loops(engine::kLoopForever);

    engine::SequenceHandle grow = engine::Tweens::NewSequence().Id(this);
    grow.AppendCallback([circle] { circle->SetLocalScale({0, 0, 0}); });
    grow.AppendInterval(0.85f);
    grow.Append(engine::TweenScale(*circle, Vec3::One(), 1.0f).Ease(EaseType::InOutSine));
    grow.AppendInterval(0.15f);
    grow.Loops(engine::kLoopForever);

    if (auto* img = circle->GetComponent<engine::ui::Image>()) {
        engine::SequenceHandle fade = engine::Tweens::NewSequence().Id(this);
        fade.AppendInterval(0.85f);
        fade.AppendCallback([img] { img->SetAlpha(1.0f); });
        fade.AppendInterval(0.5f);
        fade.Append(engine::ui::UiTween::FadeGraphic(engine::Tweens::Main(), *img, 0.0f, 0.5f)
                        .Ease(EaseType::InOutSine));
        fade.AppendInterval(0.15f);
        fade.Loops(engine::kLoopForever);
    }
}

void UIHanderMove::OnDisable() {
    // Ends the loops, whose callbacks hold raw pointers to the circle and its image. The hand goes
    // back to its start for the next OnEnable; the circle needs no reset, as the loops set its
    // scale and alpha themselves.
    engine::Tweens::Kill(this);
    if (Node* hand = world().Resolve(trsHander)) {
        engine::Tweens::Kill(hand);
        hand->SetLocalPosition(posBegin);
        hand->SetLocalScale(Vec3::One());
    }
}

// ---- flying-reward emitter ----

namespace ui {

void RegisterFlyItemTemplate(engine::World& world) {
    // A repeated call for the same world changes nothing.
    if (world.prefabs().Has(kFlyItemPrefab))
        return;
    world.prefabs().Register(kFlyItemPrefab, [](Node& root) {
        engine::ui::AddRect(root).SetSizeDelta({0, 0});
        UIRBFlyItem& fly = root.AddComponent<UIRBFlyItem>();
        fly.isPool = true; // the coins of one claim come back for the next
        fly.spawnType = UIRBFlyItem::SpawnType::Explode;
        fly.moveType = UIRBFlyItem::MoveType::JumpTo;
        fly.emitTime = 0.03f;
        fly.duration = 1.0f;
        engine::ui::Image& coin = UiKit::PictureNode(&root, "item", "icon_coin", UiKit::Colors::Gold(),
                                                     {0.5f, 0.5f}, {0, 0}, {84, 84});
        coin.raycastTarget = false;
        coin.preserveAspect = true;
        fly.cloneObject = coin.node()->id();
        // The picture serves as the emitter's cloneObject, so it stays hidden itself.
        coin.node()->SetActive(false);
    });
}

} // namespace ui
