/*
 * Shows short floating messages, each on its own copy of a hidden template. BuildRBTips creates
 * the controller with the template under it; ShowMsg clones that template, and Msg on the clone
 * sets the text and size and starts two tween sequences, one that moves and finally destroys the
 * node and one that fades it. The current controller is reached through a static slot that Awake
 * fills and OnDestroy clears, so I() can return null.
 */
#include "ui/RBTips.h"

#include "engine/core/ProcessState.h"
#include "engine/core/Strings.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/UiKit.h"

using engine::Node;

namespace {
UIRBTipsCtr*& Slot() {
    static UIRBTipsCtr* slot = nullptr;
    // The static flag registers the reset once, on the first call. The reset empties the slot, so
    // a pointer to a controller of the old scene does not outlive it.
    static const bool kept = engine::ProcessState::Register(
        "UIRBTipsCtr", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80 ? 1 : 0; // code points, not bytes
    return n;
}
} // namespace

// ---- message ----

bool UIRBMsgTip::Wraps(const std::string& msg, int fontSize) {
    // A rough width that counts each character as wide as the font size: at size 44, 16 characters
    // give 704 and stay on one line, 17 give 748 and wrap.
    return static_cast<float>(CharacterCount(msg)) * static_cast<float>(fontSize) > kMaxWidth;
}

void UIRBMsgTip::RemapRefs(const engine::NodeMap& map) {
    txtInfo = map.Map(txtInfo);
}

void UIRBMsgTip::Msg(const std::string& msg) {
    Node& self = *node();
    self.SetActive(true);
    self.SetLocalScale(engine::Vec3::One());
    auto* rt = self.GetComponent<engine::ui::RectTransform>();
    Node* textNode = world().Resolve(txtInfo);
    auto* text = textNode ? textNode->GetComponent<engine::ui::Text>() : nullptr;
    if (text && rt) {
        text->text = msg;
        wrapped = Wraps(msg, text->fontSize);
        text->wrap = wrapped;
        // A wrapped message gets a box of 800 by 166 (43 * 2 + 80); a single line takes its
        // measured width plus 80 and keeps the template's height.
        const float padding = 80;
        if (wrapped)
            rt->SetSizeDelta({kMaxWidth + padding, kWrappedHeight * 2 + padding});
        else
            rt->SetSizeDelta({text->preferredWidth() + padding, rt->sizeDelta().y});
    }
    self.SetLocalPosition({});
    engine::SequenceHandle move = engine::Tweens::NewSequence().Id(&self);
    move.AppendInterval(0.5f);
    move.Append(engine::TweenLocalMoveY(self, 200.0f, 0.7f));
    move.AppendInterval(0.7f);
    // Captures the id and not the node, which may already be gone when this runs at 0.5 + 0.7 +
    // 0.7 s.
    move.AppendCallback([w = &world(), id = self.id()] {
        if (Node* n = w->Resolve(id))
            engine::Destroy(n);
    });
    if (auto* group = self.GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = 1;
        engine::SequenceHandle fade = engine::Tweens::NewSequence().Id(&self);
        fade.AppendInterval(1.5f);
        fade.Append(engine::ui::UiTween::FadeGroup(engine::Tweens::Main(), *group, 0.0f, 0.5f));
    }
}

// ---- controller ----

UIRBTipsCtr* UIRBTipsCtr::I() {
    return Slot();
}

void UIRBTipsCtr::Awake() {
    Slot() = this;
}

void UIRBTipsCtr::OnDestroy() {
    // A newer controller may already hold the slot; the check keeps the old one's destruction from
    // emptying it.
    if (Slot() == this)
        Slot() = nullptr;
}

void UIRBTipsCtr::RemapRefs(const engine::NodeMap& map) {
    trsRoot = map.Map(trsRoot);
    goMsgTip = map.Map(goMsgTip);
}

void UIRBTipsCtr::ShowMsg(const std::string& msg) {
    Node* root = world().Resolve(trsRoot);
    Node* tpl = world().Resolve(goMsgTip);
    if (!root || !tpl)
        return;
    Node* copy = world().prefabs().Instantiate(*tpl, root);
    if (auto* tip = copy ? copy->GetComponent<UIRBMsgTip>() : nullptr)
        tip->Msg(msg);
}

int UIRBTipsCtr::shownCount() const {
    Node* root = world().Resolve(trsRoot);
    int n = 0;
    for (int i = 0; root && i < root->childCount(); ++i) {
        Node* c = root->child(i);
        n += c->activeSelf() && !c->destroyPending() && c->id() != goMsgTip ? 1 : 0;
    }
    return n;
}

namespace ui {

UIRBTipsCtr& BuildRBTips(Node& parent) {
    using namespace UiKit;
    Node* root = engine::ui::CreateUiNode(parent.world(), "UIRBTipsCtr", &parent);
    root->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    UIRBTipsCtr& ctr = root->AddComponent<UIRBTipsCtr>();
    ctr.trsRoot = root->id();
    Node* tip = Anchored(root, "UIRBMsgTip", {0.5f, 0.5f}, {0, 0}, {600, 110});
    Picture(*tip, "panel_dark", engine::Color{0.35f, 0.05f, 0.08f, 0.88f}).raycastTarget = false;
    // Msg fades through this group; without it a message would vanish at full strength.
    tip->AddComponent<engine::ui::CanvasGroup>();
    UIRBMsgTip& msg = tip->AddComponent<UIRBMsgTip>();
    Node* text = Stretched(tip, "txtInfo", 20);
    LabelStyle s;
    s.size = 44;
    // Wraps calculates with the fixed font size, so automatic fitting stays off.
    s.bestFit = false;
    s.color = Colors::Cream();
    Label(*text, "", s);
    msg.txtInfo = text->id();
    tip->SetActive(false);
    ctr.goMsgTip = tip->id();
    return ctr;
}

} // namespace ui
