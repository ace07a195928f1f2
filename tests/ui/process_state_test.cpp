// Process-wide state of the game and its services starts over with one reset, and a scene run leaves
// the process as it found it.
#include <gtest/gtest.h>

#include <functional>

#include "components/ComponentRandom.h"
#include "csv/CsvHelper.h"
#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMeasurer.h"
#include "foundation/events/GlobalEvent.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/GameScene.h"
#include "ui/GameSceneHarness.h"
#include "ui/UIManager.h"

using engine::ProcessState;

namespace {

// Checks that state shared by the whole process returns to its starting values. Each table row
// pairs a change to one holder with a predicate that holds while that holder is at its start; the
// loop applies the change, sees the predicate fail, resets everything and sees it hold again. The
// second test builds and destroys a whole game scene twice, then inspects such state without
// calling the reset itself.
struct ProcessHolderCase {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

// Gives the global-events row an object and a member function to register; the handler is empty
// because only the registration is looked up.
struct ProbeListener {
    void OnEvent() {}
};

TEST(ProcessStateOfTheGame, EachHolderIsBackAtItsStartAfterOneReset) {
    ProcessState::ResetAll();
    // Drawn right after a reset, so it is the first value of the sequence; the component random
    // row relies on a later reset starting that sequence again.
    const float firstDraw = ComponentRandom::Value();
    bool observed = false;
    ProbeListener listener;
    const ProcessHolderCase cases[] = {
        {"game root", [] { App::GameData().mScore = 99; }, [] { return App::GameData().mScore == 0; }},
        {"event observer",
         [&] {
             GameEvents::SetRaiseObserver([&](std::string_view, const std::string&) { observed = true; });
         },
         [&] {
             // Cleared on each call because the predicate runs twice: before the reset the
             // observer sets the flag, and a leftover true would fail the second check.
             observed = false;
             GameEvents::Notify("probe", "");
             return !observed;
         }},
        {"global events",
         [&] { QevEvents::GlobalEvent::Addlistener("probe", &listener, &ProbeListener::OnEvent); },
         [] { return !QevEvents::GlobalEvent::Contains("probe"); }},
        {"overseas service", [] { OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Offline); },
         [] { return OverSeaSDK::OverSeaSDKManager::Kind() == OverSeaSDK::E_ServiceKind::Sdk; }},
        {"main-thread queue", [] { Korvane::MainThreadQueue::Instance().Post([] {}); },
         [] { return Korvane::MainThreadQueue::Instance().Pending() == 0; }},
        {"component random", [] { ComponentRandom::SetSource([] { return 0.25f; }); },
         [&] { return ComponentRandom::Value() == firstDraw; }},
        {"preferences", [] { engine::PlayerPrefs::SetInt("probe", 1); },
         [] { return !engine::PlayerPrefs::HasKey("probe"); }},
        {"csv tables", [] { QevUtils::EasyCSV::CsvHelper::Create("Probe", "Id,Value\n1,2\n", true, true); },
         [] { return !QevUtils::EasyCSV::CsvHelper::Contains("Probe"); }},
    };
    for (const ProcessHolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Without this, a change that had no effect would let its row pass whatever the reset
        // does.
        ASSERT_FALSE(c.atStart()) << "the change must show";
        ProcessState::ResetAll();
        EXPECT_TRUE(c.atStart());
    }
}

// The harness measures texts with its software surface; once it is gone nothing may still measure
// with that surface, whatever runs next in the process.
TEST(ProcessStateOfTheGame, ASceneRunLeavesTheProcessAsItStarted) {
    // The second round builds on whatever the first left behind. The harness dies at the end of
    // each round, so the checks below run with no scene alive.
    for (int run = 0; run < 2; ++run) {
        uitest::GameSceneHarness h;
        h.Load();
        h.Step(3);
        ASSERT_NE(UIManager::Instance(), nullptr);
    }
    engine::ui::ITextMeasurer& measurer = engine::ui::TextMeasurer::Get();
    // A pointer cast gives null for a measurer of another type, so one left in place by the scene
    // shows up here.
    EXPECT_NE(dynamic_cast<engine::ui::MonospaceTextMeasurer*>(&measurer), nullptr);
    engine::TextStyle style;
    style.pixelSize = 40;
    // Five letters, each half of the 40 pixel size wide: 5 * 40 * 0.5 = 100.
    EXPECT_FLOAT_EQ(measurer.MeasureText("Level", style, 0).x, 5 * 40 * 0.5f);
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(OverSeaSDK::OverSeaSDKManager::Kind(), OverSeaSDK::E_ServiceKind::Sdk);
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 0u);
}

} // namespace
