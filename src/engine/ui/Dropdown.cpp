/*
 * Keeps a list of strings with a chosen index, and builds the pop-up that picks from it out of
 * ordinary UI nodes each time it opens. Show creates a canvas-wide click catcher holding a panel
 * with one button per option; Hide destroys that whole tree. Row clicks come back through SetValue
 * and then Hide, so a choice by hand and a choice by code take the same path. `list_` is the sole
 * record of the open list, and being expanded means that it still resolves to a live node.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

constexpr float kLabelInset = 16.0f;

// A click handler that finds the drop-down again by id, so a list outliving it does nothing.
template <class Fn> auto OnDropdown(World& world, NodeId id, Fn fn) {
    return [w = &world, id, fn] {
        if (Node* n = w->Resolve(id)) {
            if (auto* d = n->GetComponent<Dropdown>())
                fn(*d);
        }
    };
}

} // namespace

// With three options 7 becomes 2 and -1 becomes 0. An empty list also gives 0, which is no valid
// index then, so code that indexes `options_` checks for empty first.
int Dropdown::Clamp(int v) const {
    return options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

// The chosen index stays as it was. A list already open is not rebuilt either: its rows are a
// snapshot taken by Show.
void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
    options_.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamp(v);
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    // The comparison is made after clamping: with three options and value 2, SetValue(9) lands on
    // 2 again and no event is sent.
    const int before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    if (!node() || !captionText.valid())
        return;
    if (Node* n = world().Resolve(captionText)) {
        if (auto* t = n->GetComponent<Text>()) {
            t->text = options_.empty() ? std::string() : options_[static_cast<size_t>(Clamp(value_))];
        }
    }
}

// A list handed to Destroy may still resolve for a while, so one pending destruction counts as
// closed.
Node* Dropdown::listNode() const {
    if (!list_.valid() || !node())
        return nullptr;
    Node* n = world().Resolve(list_);
    return n && !n->destroyPending() ? n : nullptr;
}

bool Dropdown::isExpanded() const {
    return listNode() != nullptr;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Pressable::OnDisable();
    Hide();
}

void Dropdown::Hide() {
    if (Node* n = listNode())
        world().Destroy(n);
    list_ = {};
}

void Dropdown::Show() {
    if (isExpanded() || !node())
        return;
    Canvas* canvas = node()->GetComponentInParent<Canvas>();
    RectTransform* me = node()->GetComponent<RectTransform>();
    if (!canvas || !me) {
        Log::Warn("Dropdown '{}' is not on a canvas; the list cannot open", node()->name());
        return;
    }
    Node* root = canvas->rootCanvas()->node();
    World& w = world();
    Node* list = CreateUiNode(w, "Dropdown List", root);
    // Stored before the rest is built, so isExpanded is true from here on.
    list_ = list->id();
    AddRect(*list).StretchToParent();
    auto& listCanvas = list->AddComponent<Canvas>();
    // Its own sorting order lifts the list out of the order its place in the tree would give it.
    listCanvas.overrideSorting = true;
    listCanvas.sortingOrder = listSortingOrder;
    list->AddComponent<GraphicRaycaster>();
    // Invisible, screen-wide: a press outside the options closes the list.
    list->AddComponent<Image>().color = Color::Clear();
    list->AddComponent<Button>().onClick.AddListener(
        OnDropdown(w, node()->id(), [](Dropdown& d) { d.Hide(); }));

    const Vec2 mine = me->size();
    const float h = itemHeight > 0 ? itemHeight : mine.y;
    // In canvas units, while `at` below is in screen pixels; `scale` converts between them.
    const Vec2 panelSize{mine.x, h * static_cast<float>(options_.size())};
    const Rect at = me->WorldRect();
    const float scale = root->lossyScale().y > 0 ? root->lossyScale().y : 1.0f;
    // Screen y grows upwards, so this is the drop-down's lower-left corner, where the panel's top
    // edge goes by default.
    Vec2 topLeft{at.x, at.y};
    const float screenHeight = panelSize.y * scale;
    // Opens upwards only if the list would cross the bottom of the screen and fits above. With
    // at.y 50, height 40 and a 200 pixel list, 50 - 200 is below 0, so on a 720 pixel screen the
    // panel's top goes to 50 + 40 + 200 = 290 and its bottom rests on the drop-down's top at 90.
    // If neither side fits, it stays below.
    if (at.y - screenHeight < 0 && at.y + at.h + screenHeight <= static_cast<float>(Screen::height())) {
        topLeft.y = at.y + at.h + screenHeight;
    }
    Node* panel = CreateUiNode(w, "Options", list);
    RectTransform& prt = AddRect(*panel);
    // The pivot is the upper-left corner, the point that `topLeft` describes.
    prt.SetPivot({0, 1});
    prt.SetSizeDelta(panelSize);
    prt.SetAnchoredPosition(AddRect(*list).ScreenToLocalPoint(topLeft));
    panel->AddComponent<Image>().color = listColor;
    for (int i = 0; i < static_cast<int>(options_.size()); ++i)
        BuildItem(*panel, i, {panelSize.x, h});
}

void Dropdown::BuildItem(Node& panel, int index, Vec2 size) {
    World& w = world();
    Node* item = CreateUiNode(w, "Item " + std::to_string(index), &panel);
    RectTransform& rt = AddRect(*item);
    // Anchored along the panel's top edge, so a width delta of 0 means the full panel width. Rows
    // stack downwards: at height 40, row 2 sits at -80.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, size.y});
    rt.SetAnchoredPosition({0, -size.y * static_cast<float>(index)});
    item->AddComponent<Image>().color = index == value_ ? selectedColor : itemColor;
    // The index is captured by value, as the loop in Show has moved on by the time of a click. If
    // the options have shrunk meanwhile, SetValue clamps it.
    item->AddComponent<Button>().onClick.AddListener(OnDropdown(w, node()->id(), [index](Dropdown& d) {
        d.SetValue(index);
        d.Hide();
    }));

    Node* label = CreateUiNode(w, "Label", item);
    RectTransform& lrt = AddRect(*label);
    lrt.StretchToParent();
    lrt.SetOffsetMin({kLabelInset, 0});
    // The upper-right offset is negative to move the right edge inwards.
    lrt.SetOffsetMax({-kLabelInset, 0});
    Text& text = label->AddComponent<Text>();
    text.text = options_[static_cast<size_t>(index)];
    text.color = textColor;
    text.valign = TextVAlign::Middle;
    text.wrap = false;
    // Fallback for a missing caption: half the row height, so 20 for a row of 40.
    text.fontSize = static_cast<int>(size.y * 0.5f);
    if (Node* c = captionText.valid() ? w.Resolve(captionText) : nullptr) {
        if (auto* caption = c->GetComponent<Text>()) {
            text.font = caption->font;
            text.fontSize = caption->EffectiveFontSize();
        }
    }
}

void Dropdown::RemapRefs(const NodeMap& map) {
    Pressable::RemapRefs(map);
    captionText = map.Map(captionText);
    // The remapped component starts closed; keeping the id could make its Hide destroy a list that
    // another drop-down opened.
    list_ = {};
}

} // namespace engine::ui
