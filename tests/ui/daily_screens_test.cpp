// The daily dialogs drawn in the "Game" scene on the software surface: the sign-in calendar, its reward
// tip, the task list and the home settings. With BB_SCREENSHOT_DIR set the frames are left there.
#include <gtest/gtest.h>

#include <memory>

#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "game/App.h"
#include "game/DailyTables.h"
#include "game/TaskManager.h"
#include "ui/GameSceneHarness.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameSignIn.h"
#include "ui/UIGameTask.h"
#include "ui/UIManager.h"
#include "ui/UIUserSetting.h"

using namespace uitest;

namespace {

engine::Rect Rect(const engine::Node& n) {
    return n.GetComponent<engine::ui::RectTransform>()->WorldRect();
}

class DailyScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.platform->ok());
        h.keepPictures = true; // every frame drawn, as a player sees them
        auto clock = std::make_shared<engine::FakeWallClock>();
        clock->SetLocal(engine::LocalDateTime::Make(2027, 1, 3, 10));
        engine::WallClock::Set(clock);
        // Two days signed already, some progress on the tasks.
        engine::PlayerPrefs::SetString("TimeRecordTimeData",
                                       R"({"lastGameTicks":-1,"gameDays":2,"nextSignTime":-1,"signDays":1})");
        h.Load();
        h.RunSeconds(1.0f);
        if (UIManager::Instance()->IsWindowOpen<UINewHandGift>()) {
            h.RunSeconds(3.5f);
            ASSERT_TRUE(h.ClickButton("closeBtn"));
            h.RunSeconds(0.5f);
        }
    }
    void TearDown() override { engine::WallClock::Set(nullptr); }

    GameSceneHarness h;
};

TEST_F(DailyScreens, TheCalendarShowsTodayInOrangeAndTheSignedDaysStamped) {
    UIManager::Instance()->Show<UIGameSignIn>();
    h.RunSeconds(0.6f);
    h.Shot("signin-calendar");
    // Day 3 (today) glows gold; day 1 carries the green seal.
    const engine::Rect tile = Rect(*h.world->FindNode("Day3"));
    const engine::Color today = h.PixelAt({tile.x + tile.w * 0.1f, tile.y + tile.h * 0.15f});
    EXPECT_GT(today.r, today.b + 0.25f) << "gold tile";
    const engine::Rect seal = Rect(*h.world->FindNode("Day1")->FindRecursive("Seal"));
    const engine::Color stamped = h.PixelAt({seal.x + seal.w * 0.25f, seal.y + seal.h * 0.5f});
    EXPECT_GT(stamped.g, stamped.r + 0.1f) << "green seal";
    ASSERT_TRUE(h.ClickButton("SignInBtn3"));
    h.RunSeconds(0.5f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameSignInTip>());
    h.Shot("signin-tip");
    EXPECT_EQ(App::TimeRecord().signDays(), 2);
}

TEST_F(DailyScreens, TheTaskListAndTheHomeSettingsDraw) {
    for (int i = 0; i < 3; ++i)
        App::TaskManager().AddTaskProgress(E_TaskType::passLevel);
    for (int i = 0; i < 120; ++i)
        App::TaskManager().AddTaskProgress(E_TaskType::gatherBall);
    UIManager::Instance()->Show<UIGameTask>();
    h.RunSeconds(0.6f);
    h.Shot("daily-tasks");
    ASSERT_TRUE(h.ClickButton("taskBtn1"));
    ASSERT_TRUE(h.ClickButton("closeBtn"));
    h.RunSeconds(0.5f);
    EXPECT_TRUE(App::TaskManager().IsReceiveTeskAwardEnd(1));

    UIManager::Instance()->Show<UIUserSetting>();
    h.RunSeconds(0.6f);
    h.Shot("home-settings");
    ASSERT_TRUE(h.ClickButton("dropdown"));
    h.RunSeconds(0.2f);
    h.Shot("home-settings-languages");
}

} // namespace
