/*
 * Checks how a process-wide message center dispatches actions by string key, and how its event
 * payload stores and converts values. Each key can have a plain list and a data list: an Emit with
 * the key alone runs the first, and an Emit that also carries an EventData runs the second. The
 * fixture initialises the one shared center before a test and resets process state afterwards, so
 * tests can reuse the key "k". The payload tests work on local objects and need no fixture.
 */
#include "foundation/events/MessageCenter.h"

#include "engine/core/ProcessState.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QevEvents::CommonAction;
using QevEvents::CommonDataAction;
using QevEvents::EventData;
using QevEvents::MessageCenter;

namespace {

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { MessageCenter::Instance().Init(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    MessageCenter& mc() { return MessageCenter::Instance(); }
    std::vector<std::string> calls;
    CommonAction Action(const char* name) {
        // The owner and the name identify an action, not its lambda, so a second Action("a") can
        // detach the first. The lambda keeps the raw name pointer, so pass string literals or text
        // that outlives the action.
        return CommonAction::Named(this, name, [this, name] { calls.push_back(name); });
    }
};

TEST_F(MessageCenterTest, ActionsRunInAttachOrderAndOffDetachesOne) {
    mc().On("k", Action("a"));
    mc().On("k", Action("b"));
    mc().On("k", Action("a"));
    mc().Emit("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    calls.clear();
    // Detaching removes the last match: a, b, a becomes a, b. Removing the first would leave b, a.
    mc().Off("k", Action("a"));
    mc().Emit("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MessageCenterTest, UnknownKeysWarnOnEmitAndOff) {
    testsupport::LogCapture log;
    mc().Emit("missing");
    mc().Off("missing", Action("a"));
    EXPECT_EQ(log.Count("MessageCenter [emit]: no such event: missing"), 1);
    EXPECT_EQ(log.Count("MessageCenter [off]: no such event: missing"), 1);
}

TEST_F(MessageCenterTest, TheTwoMapsAreIndependentAndRemoveClearsBoth) {
    std::string got;
    mc().On("k", Action("plain"));
    mc().On("k",
            CommonDataAction::Named(this, "data", [&](const EventData& d) { got = d.CorventToString(0); }));
    EventData d;
    d.SetData(std::string("hello"));
    mc().Emit("k", d);
    EXPECT_EQ(got, "hello");
    EXPECT_TRUE(calls.empty()); // the data form does not run the plain list

    // Off with a data action detaches from the data list only.
    mc().Off("k", CommonDataAction::Named(this, "data", [](const EventData&) {}));
    // The lambda given to Off differs from the attached one, yet it matches by owner and name.
    // Emptying got first shows that the handler stayed silent, since a leftover "hello" would hide
    // that.
    got.clear();
    mc().Emit("k", d);
    EXPECT_EQ(got, "");
    mc().Emit("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));

    mc().Remove("k");
    EXPECT_FALSE(mc().Contains0("k"));
    EXPECT_FALSE(mc().Contains1("k"));
}

TEST_F(MessageCenterTest, AnActionMayRemoveItsOwnKeyWhileTheListRuns) {
    mc().On("k", CommonAction::Named(this, "remover", [this] {
                calls.push_back("remover");
                // Removing the key does not cut short the Emit in progress, so "after" still runs;
                // the removal shows once the list is done.
                mc().Remove("k");
            }));
    mc().On("k", Action("after"));
    mc().Emit("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "after"}));
    EXPECT_FALSE(mc().Contains0("k"));
}

TEST_F(MessageCenterTest, ActionsSeeACopyOfTheData) {
    EventData d;
    d.SetData(1);
    mc().On("k", CommonDataAction::Named(this, "x",
                                         [](const EventData& copy) { EXPECT_EQ(copy.CorventToInt(0), 1); }));
    mc().Emit("k", d);
    d.SetData(2);
    EXPECT_EQ(d.CorventToInt(0), 2);
}

TEST(EventDataTest, GetObjectPicksSlotsOneToFourElseSlotZero) {
    EventData d;
    d.SetData(std::string("zero"), 1, 2.5f, true, std::string("four"));
    EXPECT_EQ(d.CorventToString(7), "zero");
    EXPECT_EQ(d.CorventToString(-1), "zero");
    EXPECT_EQ(std::any_cast<int>(d.GetObject(1)), 1);
    EXPECT_EQ(d.CorventToString(4), "four");
    // Comparing addresses shows that GetObject returns a reference to the slot itself, here for an
    // index outside 1 to 4.
    EXPECT_EQ(&d.GetObject(7), &d.param0);
}

TEST(EventDataTest, Conversions) {
    struct Case {
        std::any value;
        std::string text;
        int integer;
        float real;
        bool flag;
    };
    const Case cases[] = {
        {{}, "", 0, 0.0f, false},
        {42, "42", 42, 42.0f, true},
        {0, "0", 0, 0.0f, false},
        {2.5, "2.5", 2, 2.5f, true}, // halves round to even
        {3.5f, "3.5", 4, 3.5f, true},
        {true, "true", 1, 1.0f, true},
        {std::string(" 17 "), " 17 ", 17, 17.0f, false}, // text that is no bool: false
        {std::string("-0.25"), "-0.25", 0, -0.25f, false},
        {std::string("True"), "True", 0, 0.0f, true},
        {"literal", "literal", 0, 0.0f, false},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        EventData d;
        // The any is stored as it is, not wrapped in another one, so the row with 42 still
        // converts as an int.
        d.SetData(c.value);
        EXPECT_EQ(d.CorventToString(0), c.text);
        EXPECT_EQ(d.CorventToInt(0), c.integer) << c.text;
        EXPECT_FLOAT_EQ(d.CorventToFloat(0), c.real) << c.text;
        EXPECT_EQ(d.CorventToBool(0), c.flag) << c.text;
    }
    EXPECT_TRUE(log.Contains("cannot be converted to int"));
}

} // namespace
