// The main of every test program: the framework's own, plus one reset of all process-wide state before
// and after each test, so that no test sees what another left behind in whatever order they run
// (the programs also run shuffled). Fixtures reset too, for use beyond one test.
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

namespace {

class ResetProcessStateAroundTests : public ::testing::EmptyTestEventListener {
    // Before the fixture is made and after it is gone.
    void OnTestStart(const ::testing::TestInfo&) override { engine::ProcessState::ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override { engine::ProcessState::ResetAll(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The framework owns its listeners.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessStateAroundTests);
    return RUN_ALL_TESTS();
}
