// Recycling list view and the scroll area under it: only items in view are built, items are reused,
// scrolling to an index, refreshing built items; scroll clamping and gliding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"
#include "support/LogCapture.h"

using namespace uitest;

namespace {

// Drives a recycling list and its scroll area through scripted input and stepped frames, then
// checks which items exist and where they stand on screen. The fixture builds a 1000 tall masked
// view whose content holds two hidden templates, and Init starts the list with a provider that
// records each index it is asked for. Tests compare that record, the built items and the created
// count to tell fresh items from reused ones. The last two tests use a ScrollRect without a list.
// Every item is this tall unless a test resizes a template.
constexpr float kItem = 300;

class UiList : public ::testing::Test {
protected:
    // The templates must be in place under the content before Init, since the provider asks for
    // them by name. They are inactive, while Built() expects the items made from them to be
    // active.
    void SetUp() override {
        view = ui.Box("list", {0, 0, 1080, 1000});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = &view->AddComponent<ScrollRect>();
        list = &view->AddComponent<RecyclingListView>();
        content = CreateUiNode(ui.world, "content", view);
        scroll->content = content->id();
        for (const char* name : {"package_0", "package_1"}) {
            ui.ImageBox(name, {0, 0, 1080, kItem}, content).node()->SetActive(false);
        }
    }
    void Init(int count) {
        // The lambda captures the fixture, whose scene holds the list, so a provider call must not
        // happen after the fixture is gone.
        list->Init(count, [this](RecyclingListView& l, int i) {
            provided.push_back(i);
            // Even and odd indexes use different templates, so an item can only be reused for an
            // index of the same parity.
            Node* item = l.NewItem(i % 2 == 0 ? "package_0" : "package_1");
            if (item)
                item->SetName(std::to_string(i));
            return item;
        });
    }
    // Besides collecting the indexes, it checks that each item was renamed for its current index
    // and is active, so a recycled item with stale contents fails here. The result keeps the
    // list's order, and the tests expect it to ascend.
    std::vector<int> Built() const {
        std::vector<int> out;
        for (const auto& [i, n] : list->BuiltItems()) {
            out.push_back(i);
            EXPECT_EQ(n->name(), std::to_string(i));
            EXPECT_TRUE(n->activeInHierarchy());
        }
        return out;
    }
    // World y grows upward, so the top edge is y + h. The index must be built, as the item is used
    // without a check.
    float TopOnScreen(int index) const {
        Node* n = list->ItemAt(index);
        const Rect r = n->GetComponent<RectTransform>()->WorldRect();
        return r.y + r.h;
    }

    UiScene ui;
    // The scene owns these objects; the pointers are set in SetUp and hold as long as ui does.
    Node* view = nullptr;
    Node* content = nullptr;
    ScrollRect* scroll = nullptr;
    RecyclingListView* list = nullptr;
    std::vector<int> provided;
};

using Ints = std::vector<int>;

TEST_F(UiList, BuildsOnlyTheItemsInViewAndReusesThemWhenScrolled) {
    Init(253);
    // Three items cover 900, so a fourth is needed for the last 100; its top edge is at 1000 - 3 *
    // 300 = 100.
    EXPECT_EQ(Built(), (Ints{0, 1, 2, 3})); // 1000 tall view, 300 per item
    EXPECT_EQ(list->createdCount(), 4);
    EXPECT_NEAR(list->ContentHeight(), 253 * kItem, 1e-2);
    EXPECT_NEAR(TopOnScreen(0), 1000, 1e-3);
    EXPECT_NEAR(TopOnScreen(3), 100, 1e-3);

    Node* first = list->ItemAt(0);
    list->MoveToIndex(100);
    EXPECT_EQ(Built(), (Ints{100, 101, 102, 103}));
    EXPECT_EQ(list->createdCount(), 4); // all four came back from the pools
    EXPECT_NEAR(TopOnScreen(100), 1000, 1e-3);
    EXPECT_TRUE(list->ItemAt(100) == first || list->ItemAt(102) == first); // same template, same object
    EXPECT_FALSE(first->name() == "0");
    // The provider ran once per item shown, and none of the indexes skipped by the jump were built
    // on the way.
    EXPECT_EQ(provided, (Ints{0, 1, 2, 3, 100, 101, 102, 103}));
}

TEST_F(UiList, MoveToIndexPutsTheItemAtTheOffsetAndStopsAtTheEnds) {
    Init(253);
    // The offset is the gap between the view's top and the item. The view then spans 11200 to
    // 12200 of the content, which touches items 37 (from 11100) to 40 (up to 12300).
    list->MoveToIndex(40, 800);
    EXPECT_NEAR(list->scrollPosition(), 40 * kItem - 800, 1e-2);
    EXPECT_NEAR(TopOnScreen(40), 1000 - 800, 1e-3);
    EXPECT_EQ(Built(), (Ints{37, 38, 39, 40}));

    list->MoveToIndex(252, 0); // the last item cannot stand at the top: the list ends at the view's bottom
    // The furthest scroll is 75900 - 1000 = 74900, which falls inside item 249.
    EXPECT_NEAR(list->scrollPosition(), 253 * kItem - 1000, 1e-2);
    EXPECT_EQ(Built(), (Ints{249, 250, 251, 252}));
    // This would need a position of -800, so it is held at 0.
    list->MoveToIndex(0, 800);
    EXPECT_NEAR(list->scrollPosition(), 0, 1e-3);
}

TEST_F(UiList, ScrollToIndexGlidesThereOverItsDuration) {
    Init(253);
    list->ScrollToIndex(20, 0, 0.5f);
    // Fifteen steps end within the half second and the twenty after them run past it, so the glide
    // is seen both under way and finished.
    ui.Step(15);
    EXPECT_TRUE(list->isScrollingToIndex());
    EXPECT_GT(list->scrollPosition(), 0);
    EXPECT_LT(list->scrollPosition(), 20 * kItem);
    ui.Step(20);
    EXPECT_FALSE(list->isScrollingToIndex());
    EXPECT_NEAR(list->scrollPosition(), 20 * kItem, 1e-2);
    EXPECT_EQ(Built(), (Ints{20, 21, 22, 23}));
}

TEST_F(UiList, RefreshRunsTheProviderAgainForBuiltItemsOnly) {
    Init(253);
    std::vector<Node*> before;
    for (const auto& [i, n] : list->BuiltItems())
        before.push_back(n);
    provided.clear();
    list->RefreshBuiltItems();
    EXPECT_EQ(provided, (Ints{0, 1, 2, 3}));
    std::vector<Node*> after;
    for (const auto& [i, n] : list->BuiltItems())
        after.push_back(n);
    // Recycling may hand a node to another index, so only the set of nodes has to match, not their
    // order.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    EXPECT_EQ(list->createdCount(), 4);
    // Shrinking the count drops the built items past the new end without a new Init.
    list->SetItemCount(2);
    EXPECT_EQ(Built(), (Ints{0, 1}));
}

TEST_F(UiList, DraggingScrollsTheListAndBuildsWhatComesIntoView) {
    Init(253);
    // Without inertia the content stops with the finger, so the distance is exactly the 600
    // dragged.
    scroll->inertia = false;
    Input::ScriptDrag({500, 200}, {500, 800}, 6); // 600 up
    ui.Step(8);
    EXPECT_NEAR(list->scrollPosition(), 600, 1e-2);
    const Ints built = Built();
    ASSERT_FALSE(built.empty());
    // 600 / 300 = 2, so items 0 and 1 have just left the top.
    EXPECT_EQ(built.front(), 2);
    // At an uneven offset the view can touch five items, such as 0 to 4 at 250. The bound leaves a
    // little room for uneven use of the two pools but fails if items are not reused.
    EXPECT_LE(list->createdCount(), 6);
}

TEST_F(UiList, ItemsOfDifferentHeightsStackWithoutGaps) {
    // Done before Init so that the very first layout already uses the taller template.
    content->Find("package_1")->GetComponent<RectTransform>()->SetSizeDelta({1080, 500});
    Init(10);
    EXPECT_EQ(Built(), (Ints{0, 1, 2})); // 300 + 500 + 300 reach past the 1000 tall view
    EXPECT_NEAR(TopOnScreen(1), 700, 1e-3);
    EXPECT_NEAR(TopOnScreen(2), 200, 1e-3);
    list->MoveToIndex(9);
    // Counted from the bottom, items 9 and 8 cover 500 + 300 = 800, so item 7 is needed to fill
    // the view.
    EXPECT_EQ(Built(), (Ints{7, 8, 9}));
    // 0-2 and 7-9 are known; 3-6 were never built and count as tall as the first item.
    EXPECT_NEAR(list->ContentHeight(), 3 * 300 + 3 * 500 + 4 * 300, 1e-2);
    EXPECT_NEAR(TopOnScreen(9), 500, 1e-3); // the list's end sits on the view's bottom
}

TEST_F(UiList, UnknownTemplatesAndMissingItemsAreReported) {
    // Has to exist before Init, which is when the messages are logged.
    testsupport::LogCapture capture;
    list->Init(3, [](RecyclingListView& l, int i) { return i == 1 ? nullptr : l.NewItem("package_9"); });
    EXPECT_TRUE(list->BuiltItems().empty());
    // Only a lower bound, so the list is free to ask again and repeat a message.
    EXPECT_GE(capture.Count("no item template 'package_9'"), 1);
    EXPECT_GE(capture.Count("gave no item for index 1"), 1);
}

TEST(UiScroll, ClampedContentStopsAtItsEndsAndGlidesAfterRelease) {
    UiScene ui;
    Node* view = ui.Box("view", {0, 0, 1080, 1000});
    view->AddComponent<Image>();
    auto& scroll = view->AddComponent<ScrollRect>();
    scroll.movementType = ScrollMovement::Clamped;
    // Twice as tall as the view and level with its top, so y can run from -1000 (top) to 0
    // (bottom).
    Node* content = ui.Box("content", {0, -1000, 1080, 2000}, view);
    scroll.content = content->id();
    RectTransform& crt = *content->GetComponent<RectTransform>();

    Input::ScriptDrag({500, 500}, {500, 200}, 3); // pulling down past the top: held at the top
    ui.Step(5);
    EXPECT_NEAR(crt.anchoredPosition().y, -1000, 1e-3);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4);

    Input::ScriptDrag({500, 100}, {500, 400}, 3); // a quick flick up keeps going after release
    ui.Step(4);
    // Taken once the three-step flick is over, so any further movement comes from inertia.
    const float released = crt.anchoredPosition().y;
    ui.Step(10);
    EXPECT_GT(crt.anchoredPosition().y, released);
    ui.Step(300);
    EXPECT_NEAR(scroll.velocity().y, 0, 1e-3); // slowed to a stop, never past the bottom
    EXPECT_LE(crt.anchoredPosition().y, 0 + 1e-3);

    scroll.SetVerticalNormalizedPosition(0.5f);
    // Halfway between -1000 and 0.
    EXPECT_NEAR(crt.anchoredPosition().y, -500, 1e-3);
}

// Sets no movement type, so this also relies on elastic being the default.
TEST(UiScroll, ElasticContentSpringsBackInside) {
    UiScene ui;
    Node* view = ui.Box("view", {0, 0, 1080, 1000});
    view->AddComponent<Image>();
    auto& scroll = view->AddComponent<ScrollRect>();
    Node* content = ui.Box("content", {0, -1000, 1080, 2000}, view);
    scroll.content = content->id();
    RectTransform& crt = *content->GetComponent<RectTransform>();
    // There is no Up yet: the finger still holds the content, so the stretch can be measured
    // before it springs back. Following the finger fully would give -1000 - 400 = -1400.
    Input::ScriptPointer(0, PointerEvent::Down, {500, 500});
    Input::ScriptPointer(1, PointerEvent::Move, {500, 100});
    ui.Step(2);
    const float pulled = crt.anchoredPosition().y;
    EXPECT_LT(pulled, -1000); // past the top, but by less than the finger moved
    EXPECT_GT(pulled, -1400);
    Input::ScriptPointer(0, PointerEvent::Up, {500, 100});
    ui.Step(120);
    // The spring eases towards its rest position, hence the wider tolerance.
    EXPECT_NEAR(crt.anchoredPosition().y, -1000, 0.5f);
}

} // namespace
