/*
 * Builds UI subtrees in code, from single rectangles up to whole dialogs. Anchored and Stretched
 * make the nodes, Picture and Label put components on them, and MakeButton and MakeDialog combine
 * these. Art is looked up while a node is being built, so a source set later does not change
 * pictures that already exist. KeyText keeps a label in the current language by writing its text
 * on enabling and again at each language refresh.
 */
#include "ui/UiKit.h"

#include <algorithm>

#include "components/UIPopAnimate.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "ui/UiArt.h"
#include "ui/UiText.h"

using namespace engine::ui;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace UiKit {

Node* Anchored(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    Node* n = CreateUiNode(parent->world(), std::move(name), parent);
    RectTransform& rt = *n->GetComponent<RectTransform>();
    // With both anchors on the same point the rectangle does not stretch with its parent, so the
    // size delta is its actual size.
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return n;
}

Node* Stretched(Node* parent, std::string name, float inset) {
    Node* n = CreateUiNode(parent->world(), std::move(name), parent);
    RectTransform& rt = *n->GetComponent<RectTransform>();
    rt.StretchToParent();
    rt.SetOffsetMin({inset, inset});
    // The far corner is inset by a negative offset: an inset of 20 leaves the node 40 units
    // narrower and lower than its parent.
    rt.SetOffsetMax({-inset, -inset});
    return n;
}

Image& Picture(Node& n, std::string_view sprite, Color fallback, Color tint, bool keepAspect) {
    Image& img = n.AddComponent<Image>();
    const engine::Sprite s = UiArt::Get(sprite);
    if (s.valid()) {
        img.sprite = s;
        img.type = s.border.empty() ? ImageType::Simple : ImageType::Sliced;
        // Borders keep their canvas size whatever detail the art was painted at.
        img.pixelsPerUnitMultiplier = s.pixelsPerUnit / 100.0f;
        img.preserveAspect = keepAspect;
        img.color = tint;
    } else {
        // The tint still applies without art; with a white tint the result is the plain fallback
        // colour.
        img.color = Modulate(fallback, tint);
    }
    return img;
}

Image& PictureNode(Node* parent, std::string name, std::string_view sprite, Color fallback, Vec2 anchor,
                   Vec2 pos, Vec2 size) {
    Node* n = Anchored(parent, std::move(name), anchor, pos, size);
    Image& img = Picture(*n, sprite, fallback, Color::White(), true);
    // Pictures made here are decoration, such as a button's icon, and must not take the touch
    // meant for what lies beneath.
    img.raycastTarget = false;
    return img;
}

Text& Label(Node& n, std::string text, const LabelStyle& style) {
    Text& t = n.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = style.size;
    t.maxSize = style.size;
    // Best fit may shrink the text to a third of its size but not below 12: size 48 gives 16,
    // while size 30 would give 10 and is raised to 12.
    t.minSize = std::max(12, style.size / 3);
    t.bestFit = style.bestFit;
    t.color = style.color;
    t.align = style.align;
    t.valign = style.valign;
    t.bold = style.bold;
    t.wrap = false;
    if (style.outline > 0) {
        Outline& o = n.AddComponent<Outline>();
        o.effectColor = style.outlineColor;
        o.effectDistance = {style.outline, style.outline};
    }
    return t;
}

Text& LabelNode(Node* parent, std::string name, std::string text, const LabelStyle& style, Vec2 anchor,
                Vec2 pos, Vec2 size) {
    Node* n = Anchored(parent, std::move(name), anchor, pos, size);
    return Label(*n, std::move(text), style);
}

Node* MakeButton(Node* parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, std::string labelText,
                 const ButtonStyle& style) {
    Node* b = Anchored(parent, std::move(name), anchor, pos, size);
    // The face keeps its aspect only on a button without a label; with a label it fills the whole
    // button.
    Picture(*b, style.face, style.faceColor, Color::White(), !labelText.empty() ? false : true);
    b->AddComponent<Button>();
    float textLeft = 0;
    if (!style.icon.empty()) {
        // Worked for a labelled 400 x 150 button: the icon's side is 93 and its centre sits at x =
        // -200 + 46.5 + 34 = -119.5, so it ends at -73. textLeft becomes 113, which makes the
        // label 247 wide around x = 56.5, from -67 to 180. Changing one of these numbers means
        // checking that icon and label still do not overlap.
        const float side = size.y * 0.62f;
        const Vec2 at = labelText.empty() ? Vec2{0, size.y * 0.04f} : Vec2{-size.x / 2 + side * 0.5f + 34, 6};
        PictureNode(b, "Icon", style.icon, Colors::White(), {0.5f, 0.5f}, at, {side, side});
        if (!labelText.empty())
            textLeft = side + 20;
    }
    if (!labelText.empty()) {
        LabelStyle ls = style.label;
        // An outline set by the caller's style wins over the soft shade. The change is made on a
        // copy, so the style can be reused.
        if (style.labelShade && ls.outline == 0) {
            ls.outline = 3;
            ls.outlineColor = Color{0, 0, 0, 0.28f};
        }
        Node* l =
            Anchored(b, "Label", {0.5f, 0.5f}, {textLeft / 2, 6}, {size.x - 40 - textLeft, size.y - 30});
        Label(*l, std::move(labelText), ls);
    }
    return b;
}

DialogParts MakeDialog(Node& root, Vec2 size, std::string titleKey, std::string_view ribbonSprite) {
    DialogParts parts;
    AddRect(root).StretchToParent();
    root.AddComponent<CanvasGroup>();

    parts.dark = Stretched(&root, "Dark");
    Image& dim = parts.dark->AddComponent<Image>();
    dim.color = Color{0.05f, 0.04f, 0.16f, 0.62f};
    dim.raycastTarget = true;
    dim.shadesBars = true;

    parts.content = Anchored(&root, "Content", {0.5f, 0.5f}, {0, 40}, size);
    Image& panel = Picture(*parts.content, "dialog_frame", Colors::Cream());
    // The panel takes touches itself, as the backdrop does, so they do not fall through to the
    // screen behind.
    panel.raycastTarget = true;

    // The title ribbon overlaps the panel's top edge.
    Node* ribbon = Anchored(parts.content, "Ribbon", {0.5f, 1.0f}, {0, -10}, {size.x * 0.86f, 150});
    Picture(*ribbon, ribbonSprite, Colors::Purple()).raycastTarget = false;
    LabelStyle title;
    title.size = 70;
    title.outline = 5;
    title.outlineColor = Color::FromHex("#4A2A8B");
    parts.title = Anchored(ribbon, "Title", {0.5f, 0.5f}, {0, 12}, {size.x * 0.7f, 110});
    Label(*parts.title, UiText::Get(titleKey), title);
    // The key is moved away here, so the line above has to read it first. That line also sets the
    // text directly, since the component may be enabled before its key is assigned.
    parts.title->AddComponent<KeyText>().key = std::move(titleKey);

    // The pop animation refers to its nodes by id, not by pointer.
    const engine::NodeId content = parts.content->id();
    const engine::NodeId dark = parts.dark->id();
    UIPopAnimate::AddToWindow(root, [content, dark](UIPopAnimate& pop) {
        pop.content = content;
        pop.darkImage = dark;
        // Every opener pops the dialog in through its Init.
        pop.isAutoStartAnimate = false;
        pop.animatePopIn = UIPopAnimate::ANIMATE_STATE::SCALE;
        pop.easePopIn = engine::EaseType::OutBack;
        pop.speedPopIn = 0.35f;
        pop.alphaSpeedPopIn = 0.25f;
        pop.easeValuePopIn = 0.4f;
        pop.animatePopOut = UIPopAnimate::ANIMATE_STATE::SCALE;
        pop.speedPopOut = 0.2f;
        pop.easeValuePopOut = 0.3f;
    });
    return parts;
}

// Refreshing on enable catches a language change that happened while the label was disabled.
void KeyText::OnEnable() {
    Refresh();
    ListeningComponent::OnEnable();
}

void KeyText::Subscribe(bool on) {
    GlobalEvent::SetListener(on, GlobalEvents::Refresh_Language, this, &KeyText::Refresh);
}

// An empty key leaves the label's text as it is, and a node without a Text is ignored.
void KeyText::Refresh() {
    if (key.empty())
        return;
    if (auto* t = GetComponent<Text>())
        t->text = UiText::Get(key);
}

} // namespace UiKit
