// The daily records: the first start of a calendar day, the days played, the sign-in cycle and its
// rewards, the task record of the day, and the clock turned back or crossing midnight while playing.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/WallClock.h"
#include "game/DailyTables.h"
#include "game/DataManager.h"
#include "game_fixture.h"

using engine::LocalDateTime;

namespace {

struct Moment {
    int y, mo, d, h = 12, mi = 0, s = 0;
    LocalDateTime Local() const { return LocalDateTime::Make(y, mo, d, h, mi, s); }
};

class DailyRecords : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        clock = std::make_shared<engine::FakeWallClock>(0, 60); // UTC+1: local midnight is not UTC's
        engine::WallClock::Set(clock);
    }
    void TearDown() override {
        engine::WallClock::Set(nullptr);
        GameFixture::TearDown();
    }

    // A game start at that local time: the records of the last run are loaded afresh.
    void StartAt(Moment m) {
        App::DataManager().CheckSave();
        Daily::Update(0); // the last run's frame saves its records
        clock->SetLocal(m.Local());
        App::Reset();
        App::DataManager().Init();
        Daily::Init();
        Frame();
    }
    // One frame of play of `dt` seconds (the wall clock moves on with it).
    void Frame(float dt = 1.0f / 60.0f) {
        clock->AdvanceSeconds(dt);
        Daily::Update(dt);
    }
    TimeRecord& time() { return App::TimeRecord(); }
    TaskManager& tasks() { return App::TaskManager(); }
    // Collects task 1 (the login task) so that a fresh task record shows.
    void CollectLoginTask() {
        tasks().SetReceiveTeskAwardEnd(1);
        Frame();
    }

    std::shared_ptr<engine::FakeWallClock> clock;
};

struct DayCase {
    const char* name;
    std::optional<Moment> before; // the previous start (none: the first start ever)
    Moment now;
    bool newDay;
    int gameDays;
};

TEST_F(DailyRecords, ANewDayIsALaterCalendarDate) {
    const DayCase cases[] = {
        {"first start ever", std::nullopt, {2026, 12, 25, 10}, true, 0},
        {"same day", Moment{2026, 12, 25, 0, 0, 1}, {2026, 12, 25, 23, 59, 59}, false, 0},
        {"next day, one second after midnight",
         Moment{2026, 12, 25, 23, 59, 59},
         {2026, 12, 26, 0, 0, 1},
         true,
         1},
        {"a gap of days", Moment{2026, 12, 25}, {2027, 1, 19}, true, 1},
        {"a year change", Moment{2026, 12, 31, 23}, {2027, 1, 1, 0, 30}, true, 1},
        {"a year later on an earlier day of the year", Moment{2026, 6, 1}, {2027, 3, 1}, true, 1},
        {"the clock set back a day", Moment{2026, 12, 25}, {2026, 12, 24}, false, 0},
        {"the clock set back a year", Moment{2026, 12, 25}, {2025, 12, 30}, false, 0},
        {"onto a leap day", Moment{2028, 2, 28}, {2028, 2, 29}, true, 1},
        {"off a leap day", Moment{2028, 2, 29}, {2028, 3, 1}, true, 1},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteAll();
        if (c.before) {
            StartAt(*c.before);
            CollectLoginTask();
        }
        StartAt(c.now);
        EXPECT_EQ(time().isFirstLoginToday(), c.newDay);
        EXPECT_EQ(time().Data().gameDays, c.gameDays);
        // A new day starts a fresh task record; any other start keeps today's.
        EXPECT_EQ(tasks().IsReceiveTeskAwardEnd(1), c.before && !c.newDay);
    }
}

TEST_F(DailyRecords, PuttingABackwardClockRightIsNotAnotherNewDay) {
    StartAt({2026, 12, 25, 9});
    StartAt({2026, 12, 26, 9}); // a real new day
    CollectLoginTask();
    StartAt({2026, 12, 20, 9}); // set back
    EXPECT_FALSE(time().isFirstLoginToday());
    EXPECT_TRUE(tasks().IsReceiveTeskAwardEnd(1));
    StartAt({2026, 12, 26, 18}); // put right, same real day
    EXPECT_FALSE(time().isFirstLoginToday());
    EXPECT_TRUE(tasks().IsReceiveTeskAwardEnd(1)) << "the day's task record stays: nothing to collect twice";
    EXPECT_EQ(time().Data().gameDays, 1);
    StartAt({2026, 12, 27, 8});
    EXPECT_TRUE(time().isFirstLoginToday());
    EXPECT_EQ(time().Data().gameDays, 2);
}

TEST_F(DailyRecords, TicksSinceYearOneRoundTripExactlyThroughTheSave) {
    // Ticks of a present date are about 6.4e17, far beyond the 2^53 a double holds exactly.
    const LocalDateTime start = LocalDateTime::Make(2026, 12, 25, 10, 11, 12, 345);
    clock->SetLocal(start);
    Daily::Init();
    Frame();
    const int64_t ticks = time().Data().lastGameTicks;
    EXPECT_EQ(ticks, start.Ticks());
    const std::string text = engine::PlayerPrefs::GetString("TimeRecordTimeData");
    EXPECT_NE(text.find("\"lastGameTicks\":" + std::to_string(ticks) + ","), std::string::npos) << text;
    App::Reset();
    time().Load();
    EXPECT_EQ(time().Data().lastGameTicks, ticks);

    // A saved value with an odd last digit that no double can hold.
    const int64_t odd = 638'712'345'678'901'233;
    engine::PlayerPrefs::SetString(
        "TimeRecordTimeData",
        R"({"lastGameTicks":638712345678901233,"gameDays":4,"nextSignTime":-1,"signDays":2})");
    time().Load();
    EXPECT_EQ(time().Data().lastGameTicks, odd);
    EXPECT_EQ(time().Data().gameDays, 4);
    EXPECT_EQ(time().Data().signDays, 2);
}

TEST_F(DailyRecords, TheFirstStartEverOffersDayOneOnly) {
    StartAt({2026, 12, 25});
    EXPECT_EQ(time().signDays(), -1);
    EXPECT_EQ(time().GetSignState(0), E_SignState::Signing);
    for (int d = 1; d < 7; ++d)
        EXPECT_EQ(time().GetSignState(d), E_SignState::NoSign) << d;
    EXPECT_EQ(time().GetSignState(7), E_SignState::SignOver);
}

TEST_F(DailyRecords, ADaysSignInPaysItsPropsOnceWhateverTheClockDoes) {
    StartAt({2026, 12, 25, 22});
    EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::NotYet);
    EXPECT_EQ(Daily::ClaimSignIn(1), E_SignClaim::Signed);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 2);
    EXPECT_EQ(Daily::ClaimSignIn(1), E_SignClaim::AlreadySigned);
    EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::NotYet);
    // Signed until the local midnight that ends the day.
    EXPECT_EQ(time().Data().nextSignTime, engine::WallClock::ToUtcMs(Moment{2026, 12, 26, 0}.Local(), 60));

    for (Moment back : {Moment{2026, 12, 25, 1}, Moment{2026, 12, 20}, Moment{2025, 12, 26}}) {
        StartAt(back);
        EXPECT_TRUE(time().IsSignedToday());
        EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::NotYet);
    }
    StartAt({2026, 12, 26, 0, 0, 5});
    EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::Signed);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Laser), 2);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 2);
    EXPECT_EQ(time().signDays(), 1);
}

TEST_F(DailyRecords, MidnightCrossedWhilePlayingBeginsTheNextDayOnce) {
    StartAt({2026, 12, 31, 23, 59, 30});
    ASSERT_EQ(Daily::ClaimSignIn(1), E_SignClaim::Signed);
    CollectLoginTask();
    tasks().AddTaskProgress(E_TaskType::gatherBall);
    events.clear();
    for (int i = 0; i < 60 * 60; ++i) // one minute of frames: the year turns
        Frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Refresh_TaskTip"), 1);
    EXPECT_TRUE(time().isFirstLoginToday());
    EXPECT_EQ(time().Data().gameDays, 1);
    EXPECT_FALSE(tasks().IsReceiveTeskAwardEnd(1)) << "a fresh task record for the new day";
    EXPECT_EQ(tasks().DayTaskData().gatherBallNum, 0);
    EXPECT_EQ(Daily::ClaimSignIn(1), E_SignClaim::AlreadySigned);
    EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::Signed);
    EXPECT_EQ(Daily::ClaimSignIn(2), E_SignClaim::AlreadySigned);
    // A restart later that day is not a third day.
    StartAt({2027, 1, 1, 9});
    EXPECT_FALSE(time().isFirstLoginToday());
    EXPECT_EQ(time().Data().gameDays, 1);
    EXPECT_EQ(time().signDays(), 1);
    EXPECT_EQ(Daily::ClaimSignIn(3), E_SignClaim::NotYet);
}

TEST_F(DailyRecords, TheSeventhDayPaysEveryPropAndANewCycleStartsOnALaterDay) {
    const int expected[4] = {2 + 2 + 2, 2 + 2 + 2, 4 + 2, 2 + 2}; // bomb, laser, colouring, flash
    for (int day = 1; day <= 7; ++day) {
        StartAt({2027, 1, day});
        ASSERT_EQ(Daily::ClaimSignIn(day), E_SignClaim::Signed) << day;
    }
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(App::DataManager().GetPropNumByType(static_cast<E_PropType>(p)), expected[p]) << p;
    EXPECT_EQ(Daily::ClaimSignIn(1), E_SignClaim::CycleComplete);
    StartAt({2027, 1, 7, 23});
    EXPECT_EQ(time().signDays(), 6) << "the cycle waits for a later day";
    StartAt({2027, 1, 9});
    EXPECT_EQ(time().signDays(), -1);
    EXPECT_EQ(time().GetSignState(0), E_SignState::Signing);
}

TEST_F(DailyRecords, OnlineMinutesCountUpToFifteenAndAnUnfinishedMinuteIsLost) {
    StartAt({2027, 1, 1, 9});
    for (int i = 0; i < 59; ++i)
        Frame(1.0f);
    StartAt({2027, 1, 1, 10});
    EXPECT_EQ(tasks().DayTaskData().onLineTime, 0);
    for (int i = 0; i < 20 * 60; ++i)
        Frame(1.0f);
    EXPECT_EQ(tasks().DayTaskData().onLineTime, 15);
    StartAt({2027, 1, 1, 11});
    EXPECT_EQ(tasks().DayTaskData().onLineTime, 15) << "saved";
}

TEST_F(DailyRecords, TheTaskBadgeIsDueWhileACompleteTaskIsUncollected) {
    StartAt({2027, 1, 1});
    EXPECT_TRUE(DailyTables::CanShowTaskTip(tasks())) << "the login task";
    for (const TaskInfo& t : DailyTables::AllTask)
        tasks().SetReceiveTeskAwardEnd(t.m_TaskId);
    EXPECT_FALSE(DailyTables::CanShowTaskTip(tasks()));
    StartAt({2027, 1, 2});
    for (int i = 0; i < 200; ++i)
        tasks().AddTaskProgress(E_TaskType::gatherBall);
    const TaskInfo& gather = DailyTables::AllTask[3];
    EXPECT_TRUE(DailyTables::IsTaskComplete(gather, tasks().DayTaskData()));
    EXPECT_FALSE(DailyTables::IsTaskComplete(DailyTables::AllTask[1], tasks().DayTaskData()));
}

TEST_F(DailyRecords, AnUnreadableRecordLeavesTheFreshOne) {
    engine::PlayerPrefs::SetString("TaskManagerTaskData", "{not json");
    engine::PlayerPrefs::SetString("TimeRecordTimeData", "[1,2]");
    StartAt({2027, 1, 1});
    EXPECT_EQ(tasks().DayTaskData().logIn, 1);
    EXPECT_EQ(time().Data().gameDays, 0);
    EXPECT_EQ(time().GetSignState(0), E_SignState::Signing);
}

} // namespace
