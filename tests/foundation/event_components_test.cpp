/*
 * Checks two components that tie scene nodes to global events: one runs a list of actions when its
 * named event is raised, the other picks actions by message within a tag. Both are registered
 * while their node is active and removed when it is deactivated, so each test builds nodes, raises
 * events and looks at what ran. The fixture resets process-wide state around each test, because
 * registrations are not owned by the world.
 */
#include "engine/scene/World.h"

#include "engine/core/ProcessState.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEventListener.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevEvents::BhvQuickGlobalEvent;
using QevEvents::GlobalEvent;
using QevEvents::GlobalEventListener;

namespace {

class EventComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ProcessState::ResetAll(); }
    // The world goes first, so its components are gone before the process-wide state is reset.
    void TearDown() override {
        world.reset();
        engine::ProcessState::ResetAll();
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<std::string> ran;
};

TEST_F(EventComponentsTest, ListenerRunsItsActionsOnlyWhileActive) {
    engine::Node* n = world->CreateNode("listener");
    {
        // Inside the scope the fields can be set before the component starts listening, so it
        // registers under "Game_Start". Without a scope, as in the next test, it registers under
        // the default name at once.
        engine::World::BuildScope scope(*world);
        auto& l = n->AddComponent<GlobalEventListener>();
        l.EVENT_NAME = "Game_Start";
        // The empty entry in the middle is skipped and does not stop the action after it.
        l.events = {[&] { ran.push_back("one"); }, nullptr, [&] { ran.push_back("two"); }};
    }
    GlobalEvent::Dispatcher("Game_Start");
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
    n->SetActive(false);
    GlobalEvent::Dispatcher("Game_Start");
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_FALSE(GlobalEvent::Contains("Game_Start"));
}

// The component must remove the name it registered under, not the one its field holds now;
// otherwise "DefaultEvent" would keep a listener for an inactive node.
TEST_F(EventComponentsTest, ListenerRenamedWhileActiveStillUnregistersItsName) {
    engine::Node* n = world->CreateNode("listener");
    auto& l = n->AddComponent<GlobalEventListener>(); // listens on the default name
    l.EVENT_NAME = "Other";
    n->SetActive(false);
    EXPECT_FALSE(GlobalEvent::Contains("DefaultEvent"));
}

TEST_F(EventComponentsTest, QuickEventsReachOnlyTheirTagAndIgnoreUnknownMessages) {
    // The handlers capture name as a pointer, which is fine for the string literals passed here
    // but would not be for a temporary string.
    auto make = [&](const char* name, const char* tag) {
        engine::World::BuildScope scope(*world);
        auto& q = world->CreateNode(name)->AddComponent<BhvQuickGlobalEvent>();
        q.eventTag = tag;
        q.msgHandles = {{"open", {[this, name] { ran.push_back(std::string(name) + ".open"); }}},
                        {"close", {[this, name] { ran.push_back(std::string(name) + ".close"); }}}};
        return q.node();
    };
    make("shop", "shop");
    engine::Node* other = make("bag", "bag");
    BhvQuickGlobalEvent::Emit("open", "shop");
    // The tag has a listener but no such message, so nothing runs.
    BhvQuickGlobalEvent::Emit("unknown", "shop");
    BhvQuickGlobalEvent::Emit("close", "bag");
    other->SetActive(false);
    // The tag and message are both known, but the node was deactivated just before, so "bag.open"
    // is missing from the result.
    BhvQuickGlobalEvent::Emit("open", "bag");
    EXPECT_EQ(ran, (std::vector<std::string>{"shop.open", "bag.close"}));
    // The prefix keeps quick events apart from the game's names.
    EXPECT_NE(BhvQuickGlobalEvent::EventName(""), "");
    EXPECT_NE(BhvQuickGlobalEvent::EventName("Game_Start"), "Game_Start");
}

TEST_F(EventComponentsTest, RepeatedMessagesAreAnErrorAndTheFirstIsKept) {
    testsupport::LogCapture log;
    {
        engine::World::BuildScope scope(*world);
        auto& q = world->CreateNode("dup")->AddComponent<BhvQuickGlobalEvent>();
        q.msgHandles = {{"m", {[this] { ran.push_back("first"); }}},
                        {"m", {[this] { ran.push_back("second"); }}}};
    }
    // Neither eventTag nor the tag argument is given, so both sides use their defaults, and these
    // match.
    BhvQuickGlobalEvent::Emit("m");
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(log.Count("message \"m\" is configured twice"), 1);
}

} // namespace
