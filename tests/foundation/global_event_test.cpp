/*
 * Checks a process-wide registry that maps event names to ordered lists of callbacks and calls
 * them when the name is raised. A callback is identified by its owner and handler, so one made
 * afresh for removal equals the one that was added. The first group of tests covers duplicates and
 * removal, the next changes made while an event is being raised, and the last payload types,
 * errors and the fixed event names. Handlers mostly report through a shared list, which the
 * fixture clears before each test along with the registry.
 */
#include "foundation/events/GlobalEvent.h"

#include "engine/core/ProcessState.h"
#include "foundation/events/GlobalEvents.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using QevEvents::Callback;
using QevEvents::GlobalDelegate;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {

// Global so that handlers with no parameters can report here. The order of entries is the order in
// which listeners ran.
std::vector<std::string> gCalls;

// A screen that listens while active, as the game's screens do.
struct Screen {
    std::string name;
    explicit Screen(std::string n) : name(std::move(n)) {}
    // Owner and member pointer are turned into a callback separately here and in OnDisable.
    // Removal works because the two compare equal, not because they are one object.
    void OnEnable() { GlobalEvent::Addlistener(GlobalEvents::Game_Start, this, &Screen::OnGameStart); }
    void OnDisable() { GlobalEvent::Removelistener(GlobalEvents::Game_Start, this, &Screen::OnGameStart); }
    void OnGameStart() { gCalls.push_back(name); }
    void OnOther() { gCalls.push_back(name + ".other"); }
    // Takes a payload, unlike the other two handlers, so it serves as the listener of a different
    // shape in the mismatch tests.
    void OnGuide(bool show) { gCalls.push_back(name + (show ? ".show" : ".hide")); }
};

class GlobalEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        gCalls.clear();
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

// Not one of the game's names; the listener registered first decides which payload the name takes
// in each test.
constexpr std::string_view kName = "TestEvent";

// If the removal in OnDisable missed, "home" could be registered under a callback nobody can
// match; raising once must run it once.
TEST_F(GlobalEventTest, DeactivateAndActivateAgainLeavesOneRegistration) {
    Screen home("home");
    home.OnEnable();
    home.OnDisable(); // removes with a freshly made callback
    home.OnEnable();
    GlobalEvent::Dispatcher(GlobalEvents::Game_Start);
    EXPECT_EQ(gCalls, std::vector<std::string>{"home"});
    EXPECT_EQ(GlobalEvent::ListenerCount(GlobalEvents::Game_Start), 1u);
}

TEST_F(GlobalEventTest, SetListenerAddsWhenOnAndRemovesWhenOff) {
    Screen map("map");
    GlobalEvent::SetListener(true, kName, &map, &Screen::OnOther);
    GlobalEvent::Dispatcher(kName);
    GlobalEvent::SetListener(false, kName, &map, &Screen::OnOther);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, std::vector<std::string>{"map.other"});
    EXPECT_EQ(GlobalEvent::ListenerCount(kName), 0u);
}

// A repeat is ignored only while the list holds that one callback. With "a" and "b" registered,
// adding "a" again appends it, and a raise runs "a", "b", "a". Callers cannot rely on duplicates
// being filtered in general.
TEST_F(GlobalEventTest, SameCallbackTwiceOnEmptyNameKeepsOneButAfterAnotherRunsTwice) {
    Screen a("a"), b("b");
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    EXPECT_EQ(GlobalEvent::ListenerCount(kName), 1u);

    GlobalEvent::Addlistener(kName, &b, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b", "a"}));
}

// With "a", "b", "a" registered, one removal takes the last "a" and leaves "a", "b". Removing the
// first one would give "b", "a", which the order check would catch.
TEST_F(GlobalEventTest, RemovalTakesTheLastEqualCallbackOnly) {
    Screen a("a"), b("b");
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &b, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Removelistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalEventTest, EqualityIsOwnerAndHandler) {
    Screen a("a"), b("b");
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &a, &Screen::OnOther);
    GlobalEvent::Addlistener(kName, &b, &Screen::OnGameStart);
    // Another owner's handler and another handler of the same owner are different callbacks.
    GlobalEvent::Removelistener(kName, &b, &Screen::OnOther);
    EXPECT_EQ(GlobalEvent::ListenerCount(kName), 3u);
    // Both parts of the identity match here, so just this entry goes and the other handler of "a"
    // stays.
    GlobalEvent::Removelistener(kName, &a, &Screen::OnOther);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GlobalEventTest, NamedLambdaHandlersCompareByOwnerAndName) {
    int runs = 0;
    Screen owner("o");
    // Each call makes a new lambda object, and lambdas cannot be compared, so owner and the given
    // name stand for the handler. The second make() therefore removes what the first one added,
    // and runs stays at 2.
    auto make = [&] { return GlobalDelegate<int>::Named(&owner, "OnStars", [&](int v) { runs += v; }); };
    GlobalEvent::Addlistener(kName, make());
    GlobalEvent::Dispatcher(kName, 2);
    GlobalEvent::Removelistener(kName, make());
    GlobalEvent::Dispatcher(kName, 2);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(GlobalEvent::Contains(kName));
}

struct Base {
    virtual ~Base() = default;
    void OnEvent() { gCalls.push_back("base"); }
};
struct Other {
    virtual ~Other() = default;
    int pad = 0;
};
// Other comes first and has data, so the Base part normally lies at a different address from the
// start of the object. That makes &d and a Base pointer to it differ as raw addresses.
struct Derived : Other, Base {};

// Added through Derived and removed through Base, the owner must be recognised as the same object.
// Comparing the pointers as they were passed would miss the match.
TEST_F(GlobalEventTest, OwnerSeenThroughABaseClassKeepsItsIdentity) {
    Derived d;
    GlobalEvent::Addlistener(kName, &d, &Base::OnEvent);
    Base* asBase = &d;
    GlobalEvent::Removelistener(kName, asBase, &Base::OnEvent);
    EXPECT_FALSE(GlobalEvent::Contains(kName));
}

// A raise goes through the list as it stood when it began. "self" leaves the registry while
// running, but "after" is neither skipped nor run twice; the change shows from the next raise.
TEST_F(GlobalEventTest, HandlerRemovingItselfFinishesTheRaiseAndMissesTheNext) {
    struct SelfRemover {
        void Run() {
            gCalls.push_back("self");
            GlobalEvent::Removelistener(kName, this, &SelfRemover::Run);
        }
    } self;
    Screen after("after");
    GlobalEvent::Addlistener(kName, &self, &SelfRemover::Run);
    GlobalEvent::Addlistener(kName, &after, &Screen::OnGameStart);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"self", "after"}));
    gCalls.clear();
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, std::vector<std::string>{"after"});
}

// The counterpart for additions: "late" is registered at once but runs from the second raise on. A
// list that grew during the raise would have run it in the first.
TEST_F(GlobalEventTest, ListenerAddedDuringARaiseRunsFromTheNextRaise) {
    Screen late("late");
    struct Adder {
        Screen* late;
        void Run() {
            gCalls.push_back("adder");
            GlobalEvent::Addlistener(kName, late, &Screen::OnGameStart);
        }
    } adder{&late};
    GlobalEvent::Addlistener(kName, &adder, &Adder::Run);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, std::vector<std::string>{"adder"});
    gCalls.clear();
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"adder", "late"}));
}

// Dispose removes the registrations while their list is being run, so the raise needs its own hold
// on that list. "after" still runs, and the name is gone afterwards.
TEST_F(GlobalEventTest, DisposeDuringARaiseDoesNotCutItShort) {
    struct Disposer {
        void Run() {
            gCalls.push_back("dispose");
            GlobalEvent::Dispose();
        }
    } disposer;
    Screen after("after");
    GlobalEvent::Addlistener(kName, &disposer, &Disposer::Run);
    GlobalEvent::Addlistener(kName, &after, &Screen::OnGameStart);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"dispose", "after"}));
    EXPECT_FALSE(GlobalEvent::Contains(kName));
}

// The name itself disappears with its last listener, and with it the payload shape it was bound
// to. Raising it then counts as success, returning true.
TEST_F(GlobalEventTest, RemovingTheOnlyListenerDeletesTheName) {
    Screen a("a");
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    EXPECT_TRUE(GlobalEvent::Contains(kName));
    GlobalEvent::Removelistener(kName, &a, &Screen::OnGameStart);
    EXPECT_FALSE(GlobalEvent::Contains(kName));
    testsupport::LogCapture log;
    EXPECT_TRUE(GlobalEvent::Dispatcher(kName));
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(log.Size(), 0u); // raising a name nobody listens to reports nothing
}

TEST_F(GlobalEventTest, RemovingWhatWasNeverRegisteredDoesNothing) {
    Screen a("a"), b("b");
    // Removing from an unknown name returns true: false is kept for a payload shape that does not
    // fit.
    EXPECT_TRUE(GlobalEvent::Removelistener(kName, &a, &Screen::OnGameStart));
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    GlobalEvent::Removelistener(kName, &b, &Screen::OnGameStart);
    EXPECT_EQ(GlobalEvent::ListenerCount(kName), 1u);
}

TEST_F(GlobalEventTest, NamesAreCaseSensitive) {
    Screen a("a");
    GlobalEvent::Addlistener(GlobalEvents::Game_Start, &a, &Screen::OnGameStart);
    GlobalEvent::Dispatcher("game_start");
    EXPECT_TRUE(gCalls.empty());
}

// Types must match exactly, without the usual conversions: 1 could become a bool in plain C++ but
// is refused here. Refusal is reported by the return value and one log entry that names the event.
TEST_F(GlobalEventTest, PayloadShapeMismatchRunsNoListenerAndIsReported) {
    Screen a("a");
    GlobalEvent::Addlistener(GlobalEvents::ShowGuidePanel, &a, &Screen::OnGuide);
    testsupport::LogCapture log;
    // Wrong type, wrong count, and none at all: each refused before any listener runs.
    EXPECT_FALSE(GlobalEvent::Dispatcher(GlobalEvents::ShowGuidePanel, 1));
    EXPECT_FALSE(GlobalEvent::Dispatcher(GlobalEvents::ShowGuidePanel, true, 2));
    EXPECT_FALSE(GlobalEvent::Dispatcher(GlobalEvents::ShowGuidePanel));
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(log.Count("ShowGuidePanel"), 3);

    EXPECT_TRUE(GlobalEvent::Dispatcher(GlobalEvents::ShowGuidePanel, false));
    EXPECT_EQ(gCalls, std::vector<std::string>{"a.hide"});
}

// The first listener fixes the shape of the name. Adding or removing a handler of another shape
// returns false and is logged once each, and the existing list keeps working.
TEST_F(GlobalEventTest, ListenerOfAnotherShapeIsRefusedAndTheOldListStays) {
    Screen a("a");
    GlobalEvent::Addlistener(kName, &a, &Screen::OnGameStart);
    testsupport::LogCapture log;
    EXPECT_FALSE(GlobalEvent::Addlistener(kName, &a, &Screen::OnGuide));
    EXPECT_FALSE(GlobalEvent::Removelistener(kName, &a, &Screen::OnGuide));
    EXPECT_EQ(log.Count("TestEvent"), 2);
    GlobalEvent::Dispatcher(kName);
    EXPECT_EQ(gCalls, std::vector<std::string>{"a"});
}

TEST_F(GlobalEventTest, EveryListenerGetsItsOwnCopyOfThePayload) {
    std::vector<std::string> seen;
    struct Mutator {
        std::vector<std::string>* seen;
        void Run(std::string name, std::string amount, double progress) {
            seen->push_back(name + "|" + amount + "|" + std::to_string(progress));
            name = "changed"; // by value: must not reach the next listener
        }
        // Takes its strings by const reference while Run takes them by value. Both count as the
        // same shape, so they can share one name.
        void Peek(const std::string& name, const std::string&, double) { seen->push_back(name); }
    } m{&seen};
    GlobalEvent::Addlistener(kName, &m, &Mutator::Run);
    GlobalEvent::Addlistener(kName, &m, &Mutator::Peek);
    // A text literal travels as a string, matching string listeners.
    std::string amount = "1.50";
    // The payload is a literal, a string variable and a double. to_string writes six decimals,
    // hence "0.500000". Peek seeing "dist" shows that Run changed its own copy only.
    EXPECT_TRUE(GlobalEvent::Dispatcher(kName, "dist", amount, 0.5));
    EXPECT_EQ(seen, (std::vector<std::string>{"dist|1.50|0.500000", "dist"}));
}

enum class E_PropType { None = -1, Bomb = 0, Laser = 1, Colouring = 2, Flash = 3 };

TEST_F(GlobalEventTest, EnumPayloadReachesItsListener) {
    E_PropType got = E_PropType::None;
    // The owner is null here, so the name "use" alone tells this callback from others without an
    // owner.
    GlobalEvent::Addlistener(GlobalEvents::Use_Prop_Evt, GlobalDelegate<E_PropType>::Named(
                                                             nullptr, "use", [&](E_PropType p) { got = p; }));
    GlobalEvent::Dispatcher(GlobalEvents::Use_Prop_Evt, E_PropType::Laser);
    EXPECT_EQ(got, E_PropType::Laser);
    EXPECT_FALSE(GlobalEvent::Dispatcher(GlobalEvents::Use_Prop_Evt, 1)); // an int is not the enum
}

// The exception passes through Dispatcher to the caller. "before" has already run, "after" is not
// reached, and all three stay registered, so the next raise would fail at the same point.
TEST_F(GlobalEventTest, AnErrorInAListenerEndsTheRaiseAndReachesTheRaiser) {
    struct Thrower {
        void Run() { throw std::runtime_error("boom"); }
    } thrower;
    Screen before("before"), after("after");
    GlobalEvent::Addlistener(kName, &before, &Screen::OnGameStart);
    GlobalEvent::Addlistener(kName, &thrower, &Thrower::Run);
    GlobalEvent::Addlistener(kName, &after, &Screen::OnGameStart);
    EXPECT_THROW(GlobalEvent::Dispatcher(kName), std::runtime_error);
    EXPECT_EQ(gCalls, std::vector<std::string>{"before"});
    EXPECT_EQ(GlobalEvent::ListenerCount(kName), 3u);
}

TEST_F(GlobalEventTest, FreeFunctionsAreCallbacksToo) {
    // Static because a member function of a local struct cannot use the test's ordinary local
    // variables. It keeps its value between runs in one process, so it is set to 0 explicitly.
    static int hits;
    hits = 0;
    struct Fn {
        static void Hit(int n) { hits += n; }
    };
    GlobalEvent::Addlistener(kName, Callback(&Fn::Hit));
    GlobalEvent::Addlistener(kName, Callback(&Fn::Hit)); // same callback on a one-entry list
    GlobalEvent::Dispatcher(kName, 3);
    // The payload 3 is added once; a second registration would have given 6.
    EXPECT_EQ(hits, 3);
}

// Listeners and raisers meet by the text of a name, so the text is checked here apart from the
// constant's identifier. It needs no fixture, as nothing is registered.
TEST(GlobalEventsTest, NamesHaveTheirExactText) {
    const std::pair<std::string_view, std::string_view> names[] = {
        {GlobalEvents::ShowTip, "ShowTip"},
        {GlobalEvents::PropData_Dirty, "PropData_Dirty"},
        {GlobalEvents::Data_StarProgress_Dirty, "Data_StarProgress_Dirty"},
        {GlobalEvents::Data_Score_Dirty, "Data_Score_Dirty"},
        {GlobalEvents::Game_Start, "Game_Start"},
        {GlobalEvents::Game_Map, "Game_Map"},
        {GlobalEvents::Refresh_BallNum, "Refresh_BallNum"},
        {GlobalEvents::Use_Prop_Evt, "Use_Prop_Evt"},
        {GlobalEvents::Use_PropEnd_Evt, "Use_PropEnd_Evt"},
        {GlobalEvents::ShowPropRootMoveTween, "ShowPropRootMoveTween"},
        {GlobalEvents::ShowEditor, "ShowEditor"},
        {GlobalEvents::ShowGuidePanel, "ShowGuidePanel"},
        {GlobalEvents::UIComboTip, "UIComboTip"},
        {GlobalEvents::Refresh_TaskTip, "Refresh_TaskTip"},
        {GlobalEvents::Refresh_SignInTip, "Refresh_SignInTip"},
        {GlobalEvents::Refresh_Language, "Refresh_Language"},
        {GlobalEvents::Refresh_RBTopRoot, "Refresh_RBTopRoot"},
        {GlobalEvents::RefreshLogoPath, "RefreshLogoPath"},
        {GlobalEvents::RefreshFromIbuChange, "RefreshFromIbuChange"},
        {GlobalEvents::OfferWall_Dirty, "OfferWall_Dirty"},
    };
    for (const auto& [constant, text] : names)
        EXPECT_EQ(constant, text);
}

} // namespace
