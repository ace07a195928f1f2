/*
 * Shows short pooled messages that rise and fade, and keeps those over the board from covering
 * each other where there is room. TipPools takes a node from a pool, parents it under a root and
 * has the tip set its message and play; a tween callback at the end hands the node back through
 * BackToPool and Put. A pooled node keeps the state of its last use, so SetMessage resets tweens,
 * scale and alpha and must run before Play. Ball texts are placed between those two steps, because
 * placing needs the measured message and the rise starts from the placed position.
 */
#include "ui/FloatTips.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiTweens.h"
#include "foundation/pool/BhvEasyPool.h"

using engine::Node;

namespace {
TipPools*& TipPoolsSlot() {
    // The second static makes the registration happen once, on the first call. Its lambda can call
    // this function again because it runs later, when both statics are initialised.
    static TipPools* slot = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "TipPools", [] { TipPoolsSlot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
engine::ui::CanvasGroup* GroupOf(Node& n) {
    return n.GetComponent<engine::ui::CanvasGroup>();
}
// Ball texts keep this far apart when one is moved off another.
constexpr float kTipGap = 4.0f;
// ... and this far from the screen's edges.
constexpr float kEdgeGap = 12.0f;
// The rectangle of the root canvas above a node: the screen's portrait column.
engine::ui::RectTransform* ScreenRect(const Node& n) {
    auto* canvas = n.GetComponentInParent<engine::ui::Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    return canvas ? canvas->node()->GetComponent<engine::ui::RectTransform>() : nullptr;
}
} // namespace

engine::ui::Text* FloatTipBase::text() const {
    Node* n = node()->world().Resolve(txtInfo);
    return n ? n->GetComponent<engine::ui::Text>() : nullptr;
}

void FloatTipBase::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

engine::Rect FloatTipBase::InkRect() const {
    const Node& self = *node();
    const engine::Vec3 at = self.position();
    engine::ui::Text* t = text();
    if (!t || t->text.empty())
        return {at.x, at.y, 0, 0};
    float outline = 0;
    if (auto* o = t->node()->GetComponent<engine::ui::Outline>())
        outline = o->width();
    // The box is centred on the node: measured size plus the outline on both sides, times the
    // world scale. A text of 100 by 40 with an outline of 4 at scale 0.5 gives 54 by 24.
    const engine::Vec2 size =
        engine::ui::TextMeasurer::Get().MeasureText(t->text, t->StyleAt(static_cast<float>(t->fontSize)), 0);
    const engine::Vec3 scale = self.lossyScale();
    const float w = (size.x + 2 * outline) * scale.x, h = (size.y + 2 * outline) * scale.y;
    return {at.x - w / 2, at.y - h / 2, w, h};
}

void FloatTipBase::SetMessage(const std::string& msg) {
    Node& self = *node();
    engine::Tweens::Kill(&self);
    self.SetLocalScale(engine::Vec3::One());
    if (auto* t = text()) {
        engine::Tweens::Kill(t->node());
        t->text = msg;
        // The text box (and the background, which stretches with it) fits the message, but never gets
        // wider than the screen: a longer message wraps.
        auto* rt = self.GetComponent<engine::ui::RectTransform>();
        // On a canvas 1080 wide the cap is 1080 - 24 = 1056, so a text of 1200 gets 1056 and not
        // 1290. The tip must already have its parent, since the canvas is looked up from there.
        float width = t->preferredWidth() + 90.0f;
        if (const engine::ui::RectTransform* screen = ScreenRect(self); screen && screen->size().x > 80.0f)
            width = std::min(width, screen->size().x - 2 * kEdgeGap);
        if (rt)
            rt->SetSizeDelta({width, rt->sizeDelta().y});
    }
    if (auto* g = GroupOf(self))
        g->alpha = 1;
}

void FloatTipBase::BackToPool() {
    if (TipPools* pools = TipPools::I())
        pools->Put(pool, node());
    else
        node()->SetActive(false);
}

void MsgTip::Msg(const std::string& msg) {
    SetMessage(msg);
    Play();
}

void MsgTip::Play() {
    Node& self = *node();
    self.SetLocalPosition({});
    // Waits until 0.5 s, rises until 1.2, rests until 1.9 and then returns to the pool. Both
    // sequences carry the node as their id, so the Kill in Put also stops the fade that began at
    // 1.5.
    engine::SequenceHandle move = engine::Tweens::NewSequence().Id(&self);
    move.AppendInterval(0.5f);
    move.Append(engine::TweenLocalMoveY(self, 200.0f, 0.7f));
    move.AppendInterval(0.7f);
    move.AppendCallback([this] { BackToPool(); });
    if (auto* g = GroupOf(self)) {
        engine::SequenceHandle fade = engine::Tweens::NewSequence().Id(&self);
        fade.AppendInterval(1.5f);
        fade.Append(engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *g, 0.0f, 0.5f));
    }
}

void BallTextTip::Msg(const std::string& msg) {
    SetMessage(msg);
    Play();
}

float BallTextTip::RiseAt(float age) const {
    // Has to follow the same curve as the rise tween in Play, since Place uses it to predict where
    // texts will be. It is 0 during the wait and stays at the full kRise once wait_ + move_ has
    // passed.
    if (age <= wait_)
        return 0;
    return kRise * engine::EvaluateEase(engine::kDefaultEase, std::min(1.0f, (age - wait_) / move_));
}

float BallTextTip::age() const {
    return static_cast<float>(engine::Time::time() - playedAt_);
}

void BallTextTip::Play() {
    playedAt_ = engine::Time::time();
    Node& self = *node();
    engine::ui::Outline* outline = nullptr;
    if (auto* t = text()) {
        outline = t->node()->GetComponent<engine::ui::Outline>();
        // An earlier play of this pooled node switched the outline off when its fade began.
        if (outline)
            outline->SetEnabled(true);
    }
    engine::SequenceHandle fade = engine::Tweens::NewSequence().Id(&self);
    fade.AppendInterval(wait_);
    fade.AppendCallback([this] {
        if (auto* t = text()) {
            if (auto* o = t->node()->GetComponent<engine::ui::Outline>())
                o->SetEnabled(false);
        }
    });
    if (auto* g = GroupOf(self))
        fade.Append(engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *g, 0.0f, move_));
    engine::SequenceHandle rise = engine::Tweens::NewSequence().Id(&self);
    // The same wait as the fade sequence, so both start together. The return to the pool hangs on
    // this one and so happens with or without a CanvasGroup.
    rise.AppendInterval(wait_);
    rise.Append(engine::TweenLocalMoveBy(self, {0, kRise, 0}, move_).Ease(engine::kDefaultEase));
    rise.AppendCallback([this] { BackToPool(); });
}

TipPools* TipPools::I() {
    return TipPoolsSlot();
}

void TipPools::Awake() {
    TipPoolsSlot() = this;
}

void TipPools::OnDestroy() {
    // Another TipPools may have taken the slot in its Awake; only the current holder clears it.
    if (TipPoolsSlot() == this)
        TipPoolsSlot() = nullptr;
}

Node* TipPools::Take(engine::NodeId poolId, engine::NodeId parentId) {
    engine::World& world = node()->world();
    Node* poolNode = world.Resolve(poolId);
    auto* pool = poolNode ? poolNode->GetComponent<QevUtils::BhvEasyPool>() : nullptr;
    Node* parent = world.Resolve(parentId);
    if (!pool || !parent)
        return nullptr;
    Node* tip = pool->Get();
    if (!tip)
        return nullptr;
    tip->SetParent(parent, false);
    tip->SetAsLastSibling();
    return tip;
}

void TipPools::ShowMsg(const std::string& msg) {
    if (Node* tip = Take(msgPool, trsRoot)) {
        if (auto* m = tip->GetComponent<MsgTip>())
            m->Msg(msg);
    }
}

template <class Tip>
void TipPools::ShowBallText(engine::NodeId pool, const std::string& msg, engine::Vec3 worldPos) {
    Node* node = Take(pool, trsRoot_ballStr);
    Tip* tip = node ? node->GetComponent<Tip>() : nullptr;
    if (!tip)
        return;
    if (worldToScreen)
        node->SetPosition(engine::Vec3(worldToScreen(worldPos)));
    tip->SetMessage(msg);
    Place(*tip);
    tip->Play();
}

void TipPools::ShowBallStr(const std::string& msg, engine::Vec3 worldPos) {
    ShowBallText<BallStrTip>(ballStrPool, msg, worldPos);
}

void TipPools::ShowBallTip(const std::string& msg, engine::Vec3 worldPos) {
    ShowBallText<BallTip>(ballTipPool, msg, worldPos);
}

void TipPools::Place(BallTextTip& tip) {
    Node& self = *tip.node();
    Node* root = self.parent();
    auto* area = root ? ScreenRect(*root) : nullptr;
    if (!area)
        return;
    // Inside the root canvas (the portrait column), by the letters' measured size; the rise is kept
    // inside too.
    engine::Rect bounds = area->WorldRect();
    bounds = {bounds.x + kEdgeGap, bounds.y + kEdgeGap, bounds.w - 2 * kEdgeGap, bounds.h - 2 * kEdgeGap};
    const engine::Rect ink = tip.InkRect();
    const auto inside = [](float at, float size, float lo, float hi) {
        // A size that does not fit is centred over the range, so clamp never gets crossed limits.
        // Between 12 and 1068, a text 200 wide at 1000 moves to 868, and one 1100 wide starts at
        // -10.
        return size >= hi - lo ? lo + (hi - lo - size) / 2 : std::clamp(at, lo, hi - size);
    };
    const float x = inside(ink.x, ink.w, bounds.x, bounds.x + bounds.w);
    const float rise = tip.RiseAt(tip.lifetime());
    // The upper limit leaves room for the whole rise. If the area is too low for that, the bottom
    // edge wins.
    const float lowest = bounds.y, highest = bounds.y + bounds.h - ink.h - rise;
    const float wanted = highest < lowest ? lowest : std::clamp(ink.y, lowest, highest);

    // Heights (of the letters' bottom edge now) at which the new text would meet a shown one: for each
    // shown text beside it, one band, from the lowest to the highest meeting point over their common time.
    constexpr float kStep = 1.0f / 60.0f;
    std::vector<std::pair<float, float>> taken;
    for (int i = 0; i < root->childCount(); ++i) {
        Node* other = root->child(i);
        auto* shown = other->GetComponent<BallTextTip>();
        if (other == &self || !other->activeSelf() || !shown)
            continue;
        const engine::Rect at = shown->InkRect();
        if (at.x >= x + ink.w || x >= at.x + at.w)
            continue;
        // Only the time both are shown counts. A text past its lifetime gives a negative value:
        // the loop does not run, lo stays above hi and no band is added.
        const float age = shown->age(), left = std::min(shown->lifetime() - age, tip.lifetime());
        float lo = 1e30f, hi = -1e30f;
        // If d runs from 500 to 530 and both texts are 48 high, the forbidden band is 448 to 582:
        // 500 - 48 - 4 and 530 + 48 + 4.
        for (float t = 0; t <= left; t += kStep) {
            // The other's bottom relative to the new one's rise at the same moment.
            const float d = at.y + shown->RiseAt(age + t) - shown->RiseAt(age) - tip.RiseAt(t);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (lo <= hi)
            taken.emplace_back(lo - ink.h - kTipGap, hi + at.h + kTipGap);
    }
    const auto isFree = [&](float y) {
        // Strict comparisons leave a band's own edges free, and those are the candidates tried
        // below.
        return std::none_of(taken.begin(), taken.end(),
                            [y](const auto& band) { return y > band.first && y < band.second; });
    };
    // The free height nearest the wanted one: the wanted height itself or an edge of a band.
    float best = wanted;
    if (!isFree(wanted)) {
        float bestDistance = 1e30f;
        for (const auto& [below, above] : taken) {
            for (float y : {below, above}) {
                // With a wanted height of 520 and the band 448 to 582, the upper edge is 62 away
                // and the lower 72, so 582 wins. If no edge qualifies, the text stays at the
                // wanted height and overlaps.
                if (y < lowest || (highest >= lowest && y > highest) || !isFree(y))
                    continue;
                if (std::abs(y - wanted) < bestDistance) {
                    bestDistance = std::abs(y - wanted);
                    best = y;
                }
            }
        }
    }
    self.SetPosition(self.position() + engine::Vec3{x - ink.x, best - ink.y, 0});
}

void TipPools::Put(std::string_view poolName, Node* tip) {
    if (!tip)
        return;
    // Comes first, because a leftover callback would act on a node that may already show another
    // message.
    engine::Tweens::Kill(tip);
    engine::World& world = node()->world();
    // Pools are matched by node name, so the name kept in a tip must equal that of its pool node.
    // A tip that matches none is destroyed.
    for (engine::NodeId id : {msgPool, ballStrPool, ballTipPool}) {
        Node* poolNode = world.Resolve(id);
        if (poolNode && poolNode->name() == poolName) {
            poolNode->GetComponent<QevUtils::BhvEasyPool>()->Put(tip);
            return;
        }
    }
    engine::Destroy(tip);
}

int TipPools::shownCount() const {
    int shown = 0;
    engine::World& world = node()->world();
    for (engine::NodeId id : {trsRoot, trsRoot_ballStr}) {
        Node* root = world.Resolve(id);
        for (int i = 0; root && i < root->childCount(); ++i) {
            if (root->child(i)->activeSelf())
                ++shown;
        }
    }
    return shown;
}
