#include "ui/FloatTips.h"

#include "engine/core/ProcessState.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/pool/BhvEasyPool.h"

using engine::Node;

namespace {
TipPools*& TipPoolsSlot() {
    static TipPools* slot = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "TipPools", [] { TipPoolsSlot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
engine::ui::CanvasGroup* GroupOf(Node& n) {
    return n.GetComponent<engine::ui::CanvasGroup>();
}
} // namespace

engine::ui::Text* FloatTipBase::text() const {
    Node* n = node()->world().Resolve(txtInfo);
    return n ? n->GetComponent<engine::ui::Text>() : nullptr;
}

void FloatTipBase::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

void FloatTipBase::Begin(const std::string& msg) {
    Node& self = *node();
    engine::Tweens::Kill(&self);
    self.SetLocalScale(engine::Vec3::One());
    if (auto* t = text()) {
        engine::Tweens::Kill(t->node());
        t->text = msg;
        // The text box (and the background, which stretches with it) fits the message.
        auto* rt = self.GetComponent<engine::ui::RectTransform>();
        if (rt)
            rt->SetSizeDelta({t->preferredWidth() + 90.0f, rt->sizeDelta().y});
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
    Begin(msg);
    Node& self = *node();
    self.SetLocalPosition({});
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
    Begin(msg);
    Node& self = *node();
    engine::ui::Outline* outline = nullptr;
    if (auto* t = text()) {
        outline = t->node()->GetComponent<engine::ui::Outline>();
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
    rise.AppendInterval(wait_);
    rise.Append(engine::TweenLocalMoveBy(self, {0, 100.0f, 0}, move_));
    rise.AppendCallback([this] { BackToPool(); });
}

TipPools* TipPools::I() {
    return TipPoolsSlot();
}

void TipPools::Awake() {
    TipPoolsSlot() = this;
}

void TipPools::OnDestroy() {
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

void TipPools::ShowBallStr(const std::string& msg, engine::Vec3 worldPos) {
    if (Node* tip = Take(ballStrPool, trsRoot_ballStr)) {
        if (worldToScreen)
            tip->SetPosition(engine::Vec3(worldToScreen(worldPos)));
        if (auto* m = tip->GetComponent<BallStrTip>())
            m->Msg(msg);
    }
}

void TipPools::ShowBallTip(const std::string& msg, engine::Vec3 worldPos) {
    if (Node* tip = Take(ballTipPool, trsRoot_ballStr)) {
        if (worldToScreen)
            tip->SetPosition(engine::Vec3(worldToScreen(worldPos)));
        if (auto* m = tip->GetComponent<BallTip>())
            m->Msg(msg);
    }
}

void TipPools::Put(std::string_view poolName, Node* tip) {
    if (!tip)
        return;
    engine::Tweens::Kill(tip);
    engine::World& world = node()->world();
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
