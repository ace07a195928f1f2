// UI frame costs: gathering and drawing a screen full of windows, raycasting the pointer over it, and
// scrolling a long recycling list.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Sets the shared 1080x1920 screen size before the canvas is made, so that the layout and the
// pointer position in the raycast benchmark refer to the same size. The raycaster component goes
// on the canvas that holds the graphics to be hit.
Node* Canvas0(World& world) {
    Screen::SetSize(1080, 1920);
    Node* c = world.CreateNode("Canvas");
    c->AddComponent<Canvas>();
    c->AddComponent<GraphicRaycaster>();
    return c;
}

// `windows` stretched windows of 1 panel + 10 buttons with labels each (about 21 graphics per window).
void BuildWindows(World& world, Node* canvas, int windows) {
    for (int w = 0; w < windows; ++w) {
        Node* win = CreateUiNode(world, "window" + std::to_string(w), canvas);
        // Every window fills the same parent, so they all lie on top of each other and cost grows
        // with their number.
        win->GetComponent<RectTransform>()->StretchToParent();
        win->AddComponent<Image>();
        for (int b = 0; b < 10; ++b) {
            Node* btn = CreateUiNode(world, "btn" + std::to_string(b), win);
            auto& rt = *btn->GetComponent<RectTransform>();
            rt.SetSizeDelta({300, 100});
            // Buttons are 160 apart and 100 high, leaving gaps of 60: y runs from -800 for the
            // first to 640 for the tenth.
            rt.SetAnchoredPosition({0, -800.0f + 160.0f * static_cast<float>(b)});
            btn->AddComponent<Image>();
            btn->AddComponent<Button>();
            Node* label = CreateUiNode(world, "label", btn);
            label->GetComponent<RectTransform>()->StretchToParent();
            label->AddComponent<Text>().text = "Button";
        }
    }
}

// Times only the gathering into the draw list; no backend draws it and the world is never stepped.
// The list is cleared each round, otherwise it would keep growing.
void BM_DrawWindows(benchmark::State& state) {
    World world;
    BuildWindows(world, Canvas0(world), static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        SubmitUi(world, list);
        benchmark::DoNotOptimize(list.size());
    }
    // The size left by the last round, so it describes one frame and not the sum of all.
    state.counters["graphics"] = static_cast<double>(list.size());
}
BENCHMARK(BM_DrawWindows)->Arg(5)->Arg(20);

void BM_RaycastWindows(benchmark::State& state) {
    World world;
    BuildWindows(world, Canvas0(world), static_cast<int>(state.range(0)));
    // The point is the middle of the screen, which all the stretched windows cover.
    for (auto _ : state)
        benchmark::DoNotOptimize(RaycastUi(world, {540, 960}).size());
}
BENCHMARK(BM_RaycastWindows)->Arg(5)->Arg(20);

void BM_ScrollLevelList(benchmark::State& state) {
    World world;
    Node* canvas = Canvas0(world);
    Node* view = CreateUiNode(world, "list", canvas);
    view->GetComponent<RectTransform>()->StretchToParent();
    view->AddComponent<Image>();
    auto& scroll = view->AddComponent<ScrollRect>();
    auto& list = view->AddComponent<RecyclingListView>();
    Node* content = CreateUiNode(world, "content", view);
    // The scroll view refers to its content by node id, so the content node has to be created
    // first.
    scroll.content = content->id();
    Node* tmpl = CreateUiNode(world, "package_0", content);
    tmpl->GetComponent<RectTransform>()->SetSizeDelta({1080, 600});
    tmpl->AddComponent<Image>();
    for (int i = 0; i < 4; ++i)
        CreateUiNode(world, "lv" + std::to_string(i), tmpl)->AddComponent<Image>();
    // Switched off once its children are in place, so the template is not shown as a row itself.
    tmpl->SetActive(false);
    // Every one of the 253 rows asks for the template by its node name, so the two strings must
    // stay equal.
    list.Init(253, [](RecyclingListView& l, int) { return l.NewItem("package_0"); });
    int index = 0;
    for (auto _ : state) {
        // 7 and 253 share no factor, so the jumps reach every row before repeating: 0, 7, and so
        // on to 252, then 6.
        index = (index + 7) % 253;
        list.MoveToIndex(index, 800);
    }
    state.counters["built"] = static_cast<double>(list.BuiltItems().size());
    // Read next to "built": a created count that stays small however many rounds run means rows
    // are being reused.
    state.counters["created"] = static_cast<double>(list.createdCount());
}
BENCHMARK(BM_ScrollLevelList);

} // namespace
