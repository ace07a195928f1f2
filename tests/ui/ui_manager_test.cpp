// The window manager: finding and making windows by type, the wiring of their buttons, the touch blocker
// and the dialog count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/UIPopAnimate.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Receivers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"
#include "ui/ListeningComponent.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/UiTestWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A window that records its clicks and how often it woke.
struct ClickLog {
    // Holds node names in the order they were pressed; toggles add "=on" or "=off". The log
    // belongs to the fixture, so a test can read it while the window is still asleep.
    std::vector<std::string> clicks;
    int awakes = 0;
};

// The prefab builder sets the log pointer. Awake tolerates a null log, but both click handlers
// need it set.
struct DemoWin : ComponentT<DemoWin>, IButtonClickReceiver, IToggleReceiver {
    ClickLog* log = nullptr;
    void Awake() override {
        if (log)
            ++log->awakes;
    }
    // Wiring happens in Start, so a test has to step the world after opening the window before a
    // press can reach the log.
    void Start() override {
        UIManager::AddBtnListener(*node());
        UIManager::AddToggleListener(*node());
    }
    void OnBtnClick(Node& target) override { log->clicks.push_back(target.name()); }
    void OnToggle(Toggle& t) override {
        // The state is read inside the callback, after the change: pressing a toggle that was on
        // logs "=off".
        log->clicks.push_back(t.node()->name() + (t.isOn() ? "=on" : "=off"));
    }
};
struct OtherWin : ComponentT<OtherWin> {};
// Keeps every Subscribe call in order, so a doubled subscription or removal shows up as an extra
// element in the list.
struct CountingListener : ComponentT<CountingListener, ListeningComponent> {
    std::vector<bool> subscribed;
    void Subscribe(bool on) override { subscribed.push_back(on); }
};
struct BaseWin : ComponentT<BaseWin, UIBase> {
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};
// Has neither a template nor a node in the scene, so each lookup for it must come back empty.
struct NoTemplateWin : ComponentT<NoTemplateWin> {};

class UIManagerTest : public uitest::UiTestWorld {
protected:
    // The base SetUp must run first because the templates are added to its manager. Register ties
    // a prefab name to a builder, and AddTemplate ties a window type to that name.
    void SetUp() override {
        UiTestWorld::SetUp();
        // The builder captures the fixture to hand out its log, so copies must not be made from it
        // once that fixture is gone. SetUp registers it anew for every test.
        Prefabs::Register("DemoWin", [this](Node& n) {
            AddRect(n);
            // The log is set after AddComponent returns, so the awake count is right only if
            // waking waits until the builder is done.
            n.AddComponent<DemoWin>().log = &log;
            Node* ok = CreateUiNode(n.world(), "okBtn", &n);
            // The three controls cover y 800 to 900, 1000 to 1100 and 1200 to 1300, so a tap at
            // the centre of one cannot land on another.
            Place(*ok, {440, 800, 200, 100});
            ok->AddComponent<engine::ui::Image>();
            ok->AddComponent<Button>();
            Node* hidden = CreateUiNode(n.world(), "hiddenBtn", &n);
            Place(*hidden, {440, 1000, 200, 100});
            hidden->AddComponent<engine::ui::Image>();
            hidden->AddComponent<Button>();
            hidden->SetActive(false);
            Node* toggle = CreateUiNode(n.world(), "musicToggle", &n);
            Place(*toggle, {440, 1200, 200, 100});
            toggle->AddComponent<engine::ui::Image>();
            toggle->AddComponent<Toggle>();
        });
        Prefabs::Register("OtherWin", [](Node& n) {
            AddRect(n);
            n.AddComponent<OtherWin>();
        });
        manager->AddTemplate<DemoWin>("DemoWin");
        manager->AddTemplate<OtherWin>("OtherWin");
    }

    // With both anchors and the pivot at the parent's zero corner, the size delta is the plain
    // size and the anchored position is the rectangle's own corner: {440, 800, 200, 100} covers x
    // 440 to 640 and y 800 to 900. The node needs a RectTransform already.
    static void Place(Node& n, Rect r) {
        auto* rt = n.GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.w, r.h});
        rt->SetAnchoredPosition({r.x, r.y});
    }

    ClickLog log;
};

TEST_F(UIManagerTest, TheSameTypeGivesTheSameWindowAndMakesOneCopy) {
    DemoWin* a = manager->GetWindow<DemoWin>(true);
    ASSERT_NE(a, nullptr);
    // Counted after the first copy exists, so any growth below would mean OpenWindow made a second
    // one.
    const int children = manager->node()->childCount();
    DemoWin* b = manager->OpenWindow<DemoWin>();
    EXPECT_EQ(a, b);
    EXPECT_EQ(manager->node()->childCount(), children);
    EXPECT_EQ(a->node()->parent(), manager->node());
    EXPECT_EQ(manager->GetWindowByName("DemoWin"), a->node());
    EXPECT_EQ(manager->GetWindowByName("nothing"), nullptr);
    // The copy is stretched over the manager and sits at its origin.
    auto* rt = a->node()->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(rt->offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{0, 0}));
    EXPECT_EQ(a->node()->localScale(), Vec3::One());
}

TEST_F(UIManagerTest, AWindowMadeHiddenStaysAsleepUntilShown) {
    // Passing false still makes the copy but leaves it inactive, which keeps Awake from running
    // until OpenWindow shows it.
    DemoWin* w = manager->GetWindow<DemoWin>(false);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->node()->activeSelf());
    EXPECT_EQ(log.awakes, 0);
    EXPECT_FALSE(manager->IsWindowOpen<DemoWin>());
    manager->OpenWindow<DemoWin>();
    EXPECT_TRUE(manager->IsWindowOpen<DemoWin>());
    EXPECT_EQ(log.awakes, 1);
    // On a window that already exists, false hides it.
    manager->GetWindow<DemoWin>(false);
    EXPECT_FALSE(manager->IsWindowOpen<DemoWin>());
}

TEST_F(UIManagerTest, NoChildAndNoTemplateGivesNothing) {
    EXPECT_EQ(manager->GetWindow<NoTemplateWin>(true), nullptr);
    EXPECT_EQ(manager->GetFromTemplate<NoTemplateWin>(), nullptr);
    // GetFromTemplate returns the template entry with its prefab name; it does not build a window.
    ASSERT_NE(manager->GetFromTemplate<OtherWin>(), nullptr);
    EXPECT_EQ(manager->GetFromTemplate<OtherWin>()->prefab, "OtherWin");
}

TEST_F(UIManagerTest, ChildrenPlacedInTheSceneAreFoundBeforeTemplates) {
    // The node's name differs from the type's name on purpose: the manager has to find it by its
    // component, and even though it is inactive.
    Node* placed = CreateUiNode(*world, "PlacedOther", manager->node());
    OtherWin& own = placed->AddComponent<OtherWin>();
    placed->SetActive(false);
    EXPECT_EQ(manager->OpenWindow<OtherWin>(), &own);
    EXPECT_TRUE(placed->activeSelf());
    // This lookup goes by node name, so null shows that no copy named after the template was made
    // beside the placed window.
    EXPECT_EQ(manager->GetWindowByName("OtherWin"), nullptr);
}

TEST_F(UIManagerTest, EveryButtonIsWiredInactiveOnesTooButNotLaterOnes) {
    DemoWin* w = manager->OpenWindow<DemoWin>();
    Step(); // Start wires the buttons
    // Added after Start has wired the window, so its click must be missing from the log at the
    // end.
    Node* later = CreateUiNode(*world, "laterBtn", w->node());
    Place(*later, {440, 1400, 200, 100});
    later->AddComponent<engine::ui::Image>();
    Button& laterButton = later->AddComponent<Button>();
    Step();

    ASSERT_TRUE(ClickButton("okBtn"));
    // Activated only after the wiring ran, so its logged click proves that inactive buttons were
    // wired too.
    w->node()->Find("hiddenBtn")->SetActive(true);
    Step();
    ASSERT_TRUE(ClickButton("hiddenBtn"));
    ASSERT_TRUE(ClickButton("musicToggle"));
    laterButton.Click();
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"okBtn", "hiddenBtn", "musicToggle=off"}));
}

TEST_F(UIManagerTest, TheBlockerSitsOverEverythingAndSwallowsTouches) {
    Node* b = manager->blocker();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "[Blocker]");
    EXPECT_FALSE(b->activeSelf()); // hidden from the start
    EXPECT_EQ(b->parent(), canvasNode);
    auto* canvas = b->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 29999);
    // Fully transparent, yet the image still gives touches something to hit.
    EXPECT_EQ(b->GetComponent<engine::ui::Image>()->color.a, 0.0f);
    EXPECT_NE(b->GetComponent<Button>(), nullptr);

    manager->OpenWindow<DemoWin>();
    Step();
    manager->LockUserTouch(true);
    // Locking moves the blocker behind all its siblings in the child order, so nodes added to the
    // canvas since then do not end up after it.
    EXPECT_EQ(b->siblingIndex(), canvasNode->childCount() - 1);
    EXPECT_TRUE(ClickButton("okBtn")); // the tap is made, but the blocker takes it
    EXPECT_TRUE(log.clicks.empty());
    manager->LockUserTouch(false);
    EXPECT_TRUE(ClickButton("okBtn"));
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"okBtn"}));
}

TEST_F(UIManagerTest, TouchedUiIsThePointerOverAWindowAndOnPhonesOnlyWhileItIsHeld) {
    manager->OpenWindow<DemoWin>();
    Step();
    LayoutUi(*world);
    const Vec2 onButton = FindPressable("okBtn")->GetComponent<RectTransform>()->WorldRect().Center();
    // Clear of the window's controls, which start at x 440.
    const Vec2 offWindows{5, 5};
    struct Case {
        const char* name;
        bool mobile;
        PointerEvent event;
        Vec2 at;
        bool touched;
    };
    // The last case is the telling one: the same move over a button counts as touching on a
    // desktop but not on a phone with no finger down.
    const Case cases[] = {
        {"desktop, hovering a button", false, PointerEvent::Move, onButton, true},
        {"desktop, hovering nothing", false, PointerEvent::Move, offWindows, false},
        {"phone, finger down on a button", true, PointerEvent::Down, onButton, true},
        {"phone, finger down on nothing", true, PointerEvent::Down, offWindows, false},
        {"phone, no finger over a button", true, PointerEvent::Move, onButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = std::make_shared<MemoryDevice>();
        device->mobile = c.mobile;
        Device::Set(device);
        Input::OnPointer(c.event, c.at);
        Step();
        EXPECT_EQ(manager->IsTouchedUI(), c.touched);
        // Lifts the finger so the next case does not start with a held pointer.
        if (c.event == PointerEvent::Down)
            Input::OnPointer(PointerEvent::Up, c.at);
        Step();
    }
    // Takes the test's device out again so its mobile setting does not reach later tests.
    Device::Set(nullptr);
}

TEST_F(UIManagerTest, AListeningComponentSubscribesOnceWhileEnabledAndUnsubscribesOnce) {
    Node* parent = CreateUiNode(*world, "Panel", canvasNode);
    Node* n = CreateUiNode(*world, "Listener", parent);
    CountingListener* listener = nullptr;
    {
        // Waking is held back until the scope closes, so the component is enabled once its node is
        // fully built.
        World::BuildScope scope(*world);
        listener = &n->AddComponent<CountingListener>();
    }
    Step();
    EXPECT_EQ(listener->subscribed, (std::vector<bool>{true}));
    listener->OnEnable(); // enabled again while listening: nothing added twice
    EXPECT_EQ(listener->subscribed, (std::vector<bool>{true}));
    // Switching the parent off already unsubscribes. Switching the node itself off afterwards
    // changes nothing, so a single false is recorded.
    parent->SetActive(false);
    n->SetActive(false); // already off through its parent
    EXPECT_EQ(listener->subscribed, (std::vector<bool>{true, false}));
    listener->OnDisable(); // not listening: nothing to remove
    parent->SetActive(true);
    EXPECT_EQ(listener->subscribed, (std::vector<bool>{true, false})) << "its own node is still off";
    n->SetActive(true);
    EXPECT_EQ(listener->subscribed, (std::vector<bool>{true, false, true}));
}

TEST_F(UIManagerTest, TheWindowBaseRefreshesThenPopsInAndClosesByPoppingOut) {
    Node* popping = CreateUiNode(*world, "BaseWin", canvasNode);
    Node* plain = CreateUiNode(*world, "PlainBaseWin", canvasNode);
    BaseWin* win = nullptr;
    BaseWin* plainWin = nullptr;
    {
        World::BuildScope scope(*world);
        // Auto start is off so that Init alone can begin the pop-in; otherwise the playing check
        // after it would prove nothing.
        UIPopAnimate::AddToWindow(*popping, [](UIPopAnimate& p) { p.isAutoStartAnimate = false; });
        win = &popping->AddComponent<BaseWin>();
        plainWin = &plain->AddComponent<BaseWin>();
    }
    Step();
    auto* pop = popping->GetComponent<UIPopAnimate>();
    ASSERT_FALSE(pop->IsPlaying());
    win->Init();
    EXPECT_EQ(win->refreshes, 1);
    EXPECT_TRUE(pop->IsPlaying());
    EXPECT_FALSE(pop->IsClosing());
    RunSeconds(1.0f);
    EXPECT_FALSE(pop->IsPlaying());
    win->Close();
    EXPECT_TRUE(pop->IsClosing());
    RunSeconds(1.0f);
    EXPECT_FALSE(popping->activeSelf()) << "a kept window is hidden after popping out";
    EXPECT_EQ(win->refreshes, 1) << "closing does not refresh";

    plainWin->Init(); // without a pop-in there is nothing to play: it only refreshes
    plainWin->Close();
    EXPECT_EQ(plainWin->refreshes, 1);
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(UIManagerTest, ATimedLockIsUndoneByItsTimerEvenAfterALockInBetween) {
    // The timer ends at 1.5 s. The check at 0.5 + 0.9 = 1.4 s still finds the blocker up, and the
    // one at 1.6 s finds it gone, although an untimed lock came at 0.5 s.
    manager->LockUserTouch(1.5f);
    Node* b = manager->blocker();
    EXPECT_TRUE(b->activeSelf());
    RunSeconds(0.5f);
    manager->LockUserTouch(true);
    RunSeconds(0.9f);
    EXPECT_TRUE(b->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(UIManagerTest, TouchBlockingWithoutABlockerDoesNothing) {
    Node* b = manager->blocker();
    // The step lets the destruction take effect before the manager is asked for its blocker again.
    Destroy(b);
    Step();
    EXPECT_EQ(manager->blocker(), nullptr);
    manager->LockUserTouch(true);
    manager->LockUserTouch(2.0f);
    manager->UnlockUserTouch();
    // The timed lock must not leave an unlock call pending when there was nothing to block.
    EXPECT_FALSE(manager->IsInvoking("UnlockUserTouch"));
}

TEST_F(UIManagerTest, HideOnStartShowsOnlyTheEnterList) {
    Node* a = nullptr;
    Node* c = nullptr;
    UIManager* m = nullptr;
    {
        // Built as a scene builds it: the fields are set before the manager wakes.
        World::BuildScope scope(*world);
        Node* host = CreateUiNode(*world, "Host", canvasNode);
        a = CreateUiNode(*world, "A", host);
        c = CreateUiNode(*world, "C", host);
        c->SetActive(false);
        m = &host->AddComponent<UIManager>();
        m->hideOnStart = true;
        // C was switched off and is listed, A was on and is not: waking must reverse both.
        m->mEnterList = {c->id()};
    }
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    // The manager that woke last takes over as the instance, replacing the fixture's own.
    EXPECT_EQ(UIManager::Instance(), m);
}

TEST_F(UIManagerTest, DialogCountIsActiveChildrenLessOne) {
    manager->OpenWindow<DemoWin>();
    manager->OpenWindow<OtherWin>();
    manager->RefreshDialogNums();
    // Two open windows give 2 - 1 = 1; hiding one gives 1 - 1 = 0. The number is stored, so it is
    // refreshed before each reading.
    EXPECT_EQ(manager->dialogNums, 1);
    manager->GetWindow<OtherWin>(false);
    manager->RefreshDialogNums();
    EXPECT_EQ(manager->dialogNums, 0);
}

TEST_F(UIManagerTest, ClickDelaysCountDownEveryFrame) {
    EXPECT_FALSE(manager->IsClickDelay("play"));
    manager->ResetClickDelay("play", 0.5f);
    manager->ResetClickDelay("shop", 0.1f);
    // Resetting a known key replaces its time and adds no second entry. After 0.15 s "shop" (0.1)
    // has run out while "play" has about 0.1 left; at 0.3 s "play" is done too, which the earlier
    // 0.5 would not allow.
    manager->ResetClickDelay("play", 0.25f);
    EXPECT_EQ(manager->allClickKeys, (std::vector<std::string>{"play", "shop"}));
    EXPECT_TRUE(manager->IsClickDelay("play"));
    RunSeconds(0.15f);
    EXPECT_FALSE(manager->IsClickDelay("shop"));
    EXPECT_TRUE(manager->IsClickDelay("play"));
    RunSeconds(0.15f);
    EXPECT_FALSE(manager->IsClickDelay("play"));
}

TEST_F(UIManagerTest, SortingSetupAddsWhatIsMissing) {
    Node* n = CreateUiNode(*world, "Panel", manager->node());
    UIManager::SetupSortingOrder(*n, false, 120);
    ASSERT_NE(n->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(n->GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(n->GetComponent<Canvas>()->sortingOrder, 120);
    ASSERT_NE(n->GetComponent<GraphicRaycaster>(), nullptr);
    // The flag decides whether the raycaster is enabled; the component is added either way.
    EXPECT_FALSE(n->GetComponent<GraphicRaycaster>()->enabled());
    EXPECT_NE(n->GetComponent<CanvasGroup>(), nullptr);
    Node* m = CreateUiNode(*world, "Modal", manager->node());
    UIManager::SetupSortingOrder(*m, true, 130);
    EXPECT_TRUE(m->GetComponent<GraphicRaycaster>()->enabled());
}

TEST_F(UIManagerTest, ThePopupQueueOpensTheNextWindowOnceTheShownOneIsHidden) {
    // The queue is a singleton, so it is dropped before and after the test to keep entries from
    // leaking between tests.
    PopUpManager::Destroy();
    PopUpManager& queue = PopUpManager::Instance();
    DemoWin* demo = manager->GetWindow<DemoWin>(false); // made, hidden
    std::vector<std::string> opened;
    // Each entry pairs an action with the name of the window it shows. Check runs the action,
    // keeps that window's id in goCur, and holds back the next entry while the window is active.
    queue.Push(
        [&] {
            opened.push_back("first");
            manager->OpenWindow<DemoWin>();
        },
        "DemoWin");
    queue.Push([&] { opened.push_back("second"); }, "DemoWin");
    queue.Check();
    EXPECT_EQ(opened, (std::vector<std::string>{"first"}));
    EXPECT_EQ(queue.goCur, demo->node()->id());
    queue.Check();
    EXPECT_EQ(opened.size(), 1u) << "waits while the window is shown";
    demo->node()->SetActive(false);
    queue.Check();
    EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.QueuedCount(), 0u);
    queue.Check(); // nothing queued: nothing happens
    PopUpManager::Destroy();
}

} // namespace
