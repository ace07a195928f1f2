/*
 * Checks calendar arithmetic, tick conversion and the replaceable clock. Dates go to day numbers,
 * ticks or epoch milliseconds and back, and are compared with fixed values. The fake clock holds a
 * UTC instant plus an offset in minutes, from which local time is derived. The last test swaps the
 * process-wide clock and must put the system clock back before it ends.
 */
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WallClockTest, CivilDaysRoundTripAcrossEras) {
    struct Case {
        int y, m, d;
        int64_t days;
    };
    // Day 0 is 1970-01-01, so earlier dates are negative; a leap day and dates on both sides of
    // the epoch are covered.
    const Case cases[] = {{1970, 1, 1, 0},       {1969, 12, 31, -1}, {2000, 2, 29, 11016},
                          {2024, 12, 31, 20088}, {1, 1, 1, -719162}, {2100, 3, 1, 47541}};
    for (const Case& c : cases) {
        EXPECT_EQ(WallClock::DaysFromCivil(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        WallClock::CivilFromDays(c.days, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

TEST(WallClockTest, TicksCountHundredNanosecondsFromYearOne) {
    LocalDateTime t = LocalDateTime::Make(2024, 1, 1);
    EXPECT_EQ(t.Ticks(), 638396640000000000LL);
    LocalDateTime later = LocalDateTime::Make(2024, 1, 1, 13, 45, 30, 250);
    // 13:45:30.250 is 49,530,250 ms, or 495,302,500,000 ticks; the LL factor keeps the product out
    // of 32-bit arithmetic, where it would overflow.
    EXPECT_EQ(later.Ticks() - t.Ticks(), ((13 * 3600 + 45 * 60 + 30) * 1000LL + 250) * 10000LL);
    LocalDateTime back = LocalDateTime::FromTicks(later.Ticks());
    EXPECT_EQ(back.hour, 13);
    EXPECT_EQ(back.minute, 45);
    EXPECT_EQ(back.second, 30);
    EXPECT_EQ(back.millisecond, 250);
    EXPECT_TRUE(back.SameDate(t));
}

TEST(WallClockTest, DerivedFieldsAndNormalisation) {
    LocalDateTime leapEnd = LocalDateTime::Make(2024, 12, 31);
    EXPECT_EQ(leapEnd.dayOfYear, 366);
    EXPECT_EQ(leapEnd.dayOfWeek, 2);                         // Tuesday
    EXPECT_EQ(LocalDateTime::Make(2024, 1, 1).dayOfWeek, 1); // Monday
    LocalDateTime rolled = LocalDateTime::Make(2023, 13, 1);
    EXPECT_EQ(rolled.year, 2024);
    EXPECT_EQ(rolled.month, 1);
    // Day 0 means the day before the 1st, here 29 February because 2024 is a leap year.
    LocalDateTime dayZero = LocalDateTime::Make(2024, 3, 0);
    EXPECT_EQ(dayZero.month, 2);
    EXPECT_EQ(dayZero.day, 29);
    // One millisecond before the epoch must round down to the previous day, 23:59:59.999, not
    // towards zero.
    LocalDateTime beforeEpoch = LocalDateTime::FromLocalEpochMs(-1);
    EXPECT_EQ(beforeEpoch.year, 1969);
    EXPECT_EQ(beforeEpoch.hour, 23);
    EXPECT_EQ(beforeEpoch.millisecond, 999);
}

TEST(WallClockTest, FakeClockAppliesItsTimeZone) {
    // 2024-03-01 23:30 UTC is already 2 March in UTC+8 and still 1 March in UTC-5.
    int64_t utc = WallClock::ToUtcMs(LocalDateTime::Make(2024, 3, 1, 23, 30), 0);
    FakeWallClock clock(utc, 480);
    LocalDateTime east = clock.LocalNow();
    EXPECT_EQ(east.day, 2);
    EXPECT_EQ(east.hour, 7);
    clock.SetTimezoneOffsetMinutes(-300);
    EXPECT_EQ(clock.LocalNow().day, 1);
    EXPECT_EQ(clock.LocalNow().hour, 18);
    EXPECT_EQ(clock.UtcNowMs(), utc);

    // The offset is still -300 minutes, so local midnight is stored as 05:00 UTC.
    clock.SetLocal(LocalDateTime::Make(2025, 6, 15, 0, 0));
    EXPECT_EQ(clock.UtcNowMs(), WallClock::ToUtcMs(LocalDateTime::Make(2025, 6, 15, 5, 0), 0));
    clock.AdvanceSeconds(86400);
    EXPECT_EQ(clock.LocalNow().day, 16);
}

TEST(WallClockTest, SetReplacesAndNullRestoresTheSystemClock) {
    auto fake = std::make_shared<FakeWallClock>(123456, 60);
    WallClock::Set(fake);
    EXPECT_EQ(&WallClock::Get(), fake.get());
    EXPECT_EQ(WallClock::Get().UtcNowMs(), 123456);
    WallClock::Set(nullptr);
    // The local pointer keeps the fake alive, so its address cannot have been reused by another
    // clock.
    EXPECT_NE(&WallClock::Get(), fake.get());
    EXPECT_GT(WallClock::Get().UtcNowMs(), WallClock::ToUtcMs(LocalDateTime::Make(2020, 1, 1), 0));
}
