#include "app/StandInScreen.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

namespace bubblebay {

namespace {

using engine::standin::AdKind;
using engine::standin::PageKind;
using engine::standin::StandInState;

// Above every window and the window manager's touch blocker.
constexpr int kOverlaySortingOrder = 31000;

const char* PageKey(PageKind page) {
    switch (page) {
    case PageKind::Cash:
        return "standin_cash_page";
    case PageKind::OfferWall:
        return "standin_offer_wall";
    case PageKind::CoinBank:
        return "standin_coin_bank";
    case PageKind::Dialog:
        return "standin_dialog";
    case PageKind::None:
        break;
    }
    return "";
}

} // namespace

std::string StandInScreen::Title(const StandInState& s) {
    if (s.ad != AdKind::None)
        return UiText::Get("standin_video");
    if (s.page != PageKind::None)
        return UiText::Get(PageKey(s.page));
    return {};
}

std::string StandInScreen::Note(const StandInState& s) {
    if (s.ad != AdKind::None)
        return UiText::Get("standin_note");
    return s.page != PageKind::None ? UiText::Get("standin_page_note") : std::string();
}

// Rounds up, so the count reaches 0 only when the time is up: 4001 ms left gives (4001 + 999) /
// 1000 = 5, 4000 gives 4 and 1 gives 1. An end already past is clamped to 0. With an advert and a
// page together the advert's end counts.
int StandInScreen::SecondsLeft(const StandInState& s) {
    const int64_t ends = s.ad != AdKind::None ? s.adEndsAtMs : s.pageEndsAtMs;
    return static_cast<int>(std::max<int64_t>(0, (ends - s.nowMs + 999) / 1000));
}

void StandInScreen::Awake() {
    Build();
}

void StandInScreen::Build() {
    engine::World& world = node()->world();
    engine::World::BuildScope scope(world);
    auto& canvas = node()->AddComponent<engine::ui::Canvas>();
    canvas.sortingOrder = kOverlaySortingOrder;
    node()->AddComponent<engine::ui::CanvasScaler>();
    node()->AddComponent<engine::ui::GraphicRaycaster>();

    engine::Node* panel = UiKit::Stretched(node(), "StandInAd");
    auto& dark = panel->AddComponent<engine::ui::Image>();
    dark.color = engine::Color{0.02f, 0.02f, 0.06f, 0.92f};
    dark.raycastTarget = true; // the advert takes the touches, as a real one does
    dark.shadesBars = true;    // and covers a wide window whole, beside the game's column too
    UiKit::LabelStyle big;
    big.size = 72;
    title_ = UiKit::LabelNode(panel, "Title", "", big, {0.5f, 0.5f}, {0, 140}, {900, 120}).node()->id();
    UiKit::LabelStyle count;
    count.size = 160;
    count.color = UiKit::Colors::Gold();
    countdown_ = UiKit::LabelNode(panel, "Countdown", "", count, {0.5f, 0.5f}, {0, -40}, {400, 220}).node()->id();
    UiKit::LabelStyle note;
    note.size = 36;
    note.bold = false;
    note.color = engine::Color{0.8f, 0.82f, 0.9f, 1};
    note_ = UiKit::LabelNode(panel, "Note", "", note, {0.5f, 0.5f}, {0, -220}, {900, 80}).node()->id();
    // Only the panel is switched off. This component sits on the parent node, so Update can still
    // run and show the panel again.
    panel->SetActive(false);
    panel_ = panel->id();
}

void StandInScreen::Update() {
    engine::World& world = node()->world();
    engine::Node* panel = world.Resolve(panel_);
    // state is set after AddComponent returns, so it may still be empty here, and calling an empty
    // std::function throws.
    if (!panel || !state)
        return;
    const StandInState s = state();
    const std::string title = Title(s);
    if (title.empty()) {
        if (panel->activeSelf())
            panel->SetActive(false);
        return;
    }
    if (!panel->activeSelf())
        panel->SetActive(true);
    // Writes only a changed text; the countdown string stays the same for a whole second of
    // frames.
    auto set = [&](engine::NodeId id, std::string text) {
        engine::Node* n = world.Resolve(id);
        auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        if (t && t->text != text)
            t->text = std::move(text);
    };
    set(title_, title);
    set(note_, Note(s));
    // 0 leaves the countdown blank, as for a page whose end is not ahead of nowMs.
    const int left = SecondsLeft(s);
    set(countdown_, left > 0 ? std::to_string(left) : std::string());
}

void InstallStandInScreen(engine::World& world, const engine::standin::StandInSdk& sdk) {
    engine::Node* n = engine::ui::CreateUiNode(world, "StandInScreen", nullptr);
    world.DontDestroyOnLoad(n);
    n->AddComponent<StandInScreen>().state = [&sdk] { return sdk.State(); };
}

} // namespace bubblebay
