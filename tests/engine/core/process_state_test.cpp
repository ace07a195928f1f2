/*
 * Tests the process-wide registry of named reset callbacks and the order ResetAll runs them in.
 * The fixture's callbacks append their own name to a shared list, so a test registers holders,
 * resets and compares the list with the expected order. The registry outlives a single test, which
 * is why teardown takes the names out again. The last test checks that the screen size and the log
 * switch go back to their defaults.
 */
#include "engine/core/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

using engine::ProcessState;

namespace {

// Holders of this test only; they go again before the test ends (the test program resets the
// process after every test, and these capture the fixture).
class ProcessStateTest : public ::testing::Test {
protected:
    // Names that a test did not register are tried as well; Unregister just returns false for
    // those.
    void TearDown() override {
        for (const char* name : {"test: game", "test: engine", "test: game 2", "test: late"})
            ProcessState::Unregister(name);
    }
    // The callback captures this, so an entry left registered after the fixture is gone would use
    // a dangling pointer at the next ResetAll.
    void Add(const char* name, int order) {
        ProcessState::Register(
            name, [this, name] { ran.emplace_back(name); }, order);
    }
    // The test's holders among all the names, in the order given.
    static std::vector<std::string> Ours(std::vector<std::string> names) {
        std::erase_if(names, [](const std::string& n) { return !n.starts_with("test: "); });
        return names;
    }
    std::vector<std::string> ran;
};

TEST_F(ProcessStateTest, ResetAllRunsLowerOrdersFirstAndEqualOrdersAsTheyRegistered) {
    Add("test: engine", engine::ResetOrder::kEngine);
    Add("test: game", engine::ResetOrder::kGame);
    Add("test: game 2", engine::ResetOrder::kGame);
    ProcessState::ResetAll();
    const std::vector<std::string> expected = {"test: game", "test: game 2", "test: engine"};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(Ours(ProcessState::Names()), expected);
}

TEST_F(ProcessStateTest, AnUnregisteredHolderIsNoLongerReset) {
    Add("test: game", engine::ResetOrder::kGame);
    EXPECT_TRUE(ProcessState::Unregister("test: game"));
    EXPECT_FALSE(ProcessState::Unregister("test: game"));
    ProcessState::ResetAll();
    EXPECT_TRUE(ran.empty());
}

TEST_F(ProcessStateTest, AHolderFirstUsedDuringAResetJoinsForTheNextOne) {
    ProcessState::Register(
        "test: game",
        [this] {
            ran.emplace_back("test: game");
            // The count is 1 only during the first reset, so the late holder is registered once,
            // while ResetAll is still running.
            if (std::count(ran.begin(), ran.end(), "test: game") == 1)
                Add("test: late", engine::ResetOrder::kScene);
        },
        engine::ResetOrder::kGame);
    ProcessState::ResetAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"test: game"}));
    ProcessState::ResetAll();
    // In the second reset kScene runs before kGame, so "test: late" lands ahead of the second
    // "test: game".
    EXPECT_EQ(ran, (std::vector<std::string>{"test: game", "test: late", "test: game"}));
}

TEST(ProcessStateCore, TheScreenAndTheLogSwitchStartOver) {
    engine::Screen::SetSize(300, 500);
    engine::Log::SetEnabled(false);
    ProcessState::ResetAll();
    EXPECT_EQ(engine::Screen::width(), engine::Screen::kDefaultWidth);
    EXPECT_EQ(engine::Screen::height(), engine::Screen::kDefaultHeight);
    EXPECT_TRUE(engine::Log::Enabled());
}

} // namespace
