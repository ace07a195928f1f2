/*
 * Converts between UTC milliseconds, local calendar fields and 100 ns ticks, and supplies the
 * clocks that produce such times. Conversions meet in one number, local milliseconds since 1970,
 * which is split into days and a time of day. A zone offset is applied only when crossing between
 * UTC and local time. The clock in use sits in one shared slot that Get reads and Set replaces.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/ProcessState.h"

namespace engine {

namespace {
constexpr int64_t kMsPerDay = 86'400'000;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 719'162;
constexpr int64_t kTicksPerMs = 10'000;

// C++ division truncates towards zero, so 1 is taken off when a remainder exists and the signs
// differ. One millisecond before 1970 thus gives day -1 with 86,399,999 ms left, not day 0 with a
// negative rest.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::shared_ptr<IWallClock>& Slot() {
    static std::shared_ptr<IWallClock> clock = std::make_shared<SystemWallClock>();
    static const bool kept = ProcessState::Register(
        "engine::WallClock", [] { WallClock::Set(nullptr); }, ResetOrder::kEngine);
    (void)kept;
    return clock;
}
} // namespace

// Howard Hinnant's civil-date algorithms (public domain formulas).
int64_t WallClock::DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so that a leap day comes last; January and February belong to
    // the year before.
    int64_t y = static_cast<int64_t>(year) - (month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    // The fraction gives the days before month mp, with March as 0: 31 for April, 61 for May.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468, so
    // the result is 0.
    return era * 146097 + doe - 719468;
}

void WallClock::CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    // The corrections take out leap days before dividing by 365. The last day of an era, 146096,
    // becomes 145999 and gives year 399; undivided by them it would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

LocalDateTime LocalDateTime::FromLocalEpochMs(int64_t ms) {
    LocalDateTime t;
    int64_t days = FloorDiv(ms, kMsPerDay);
    int64_t rest = ms - days * kMsPerDay;
    WallClock::CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3'600'000);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    t.dayOfYear = static_cast<int>(days - WallClock::DaysFromCivil(t.year, 1, 1) + 1);
    // The remainder lies in -6..6, so adding 11 keeps it positive: day 0 gives 4 (Thursday), day
    // -1 gives 3.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    return t;
}

// Uses only the date and time fields; dayOfYear and dayOfWeek have no influence.
int64_t LocalDateTime::LocalEpochMs() const {
    return WallClock::DaysFromCivil(year, month, day) * kMsPerDay +
           ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

// Make(2024, 14, 0) carries one year, starts from 2025-02-01 and steps back a day to 2025-01-31.
LocalDateTime LocalDateTime::Make(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond) {
    // Normalise the month first so that DaysFromCivil sees 1..12; the rest overflows into days.
    int m0 = month - 1;
    int64_t carry = FloorDiv(m0, 12);
    year += static_cast<int>(carry);
    m0 -= static_cast<int>(carry * 12);
    int64_t ms = WallClock::DaysFromCivil(year, m0 + 1, 1) * kMsPerDay + (day - 1LL) * kMsPerDay +
                 ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
    return FromLocalEpochMs(ms);
}

int64_t LocalDateTime::Ticks() const {
    return (LocalEpochMs() + kDaysTo1970 * kMsPerDay) * kTicksPerMs;
}

// Flooring drops the part of a tick count below one millisecond, so such a count does not come
// back unchanged from Ticks.
LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
    return FromLocalEpochMs(FloorDiv(ticks, kTicksPerMs) - kDaysTo1970 * kMsPerDay);
}

LocalDateTime WallClock::ToLocal(int64_t utcMs, int offsetMinutes) {
    return LocalDateTime::FromLocalEpochMs(utcMs + offsetMinutes * 60'000LL);
}

int64_t WallClock::ToUtcMs(const LocalDateTime& local, int offsetMinutes) {
    return local.LocalEpochMs() - offsetMinutes * 60'000LL;
}

// The slot owns the clock, so a later Set can destroy the object behind this reference; fetch it
// again instead of storing it.
IWallClock& WallClock::Get() {
    return *Slot();
}

void WallClock::Set(std::shared_ptr<IWallClock> clock) {
    Slot() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

int64_t SystemWallClock::UtcNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::TimezoneOffsetMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time if it applies now.
    return static_cast<int>(local.tm_gmtoff / 60);
}

LocalDateTime SystemWallClock::LocalNow() {
    return WallClock::ToLocal(UtcNowMs(), TimezoneOffsetMinutes());
}

std::shared_ptr<ShiftedWallClock> ShiftedWallClock::StartingAt(const LocalDateTime& local) {
    SystemWallClock system;
    // LocalNow adds the same zone offset back, so it cancels out and the new clock starts at
    // `local`.
    const int64_t target = WallClock::ToUtcMs(local, system.TimezoneOffsetMinutes());
    return std::make_shared<ShiftedWallClock>(target - system.UtcNowMs());
}

LocalDateTime ShiftedWallClock::LocalNow() {
    return WallClock::ToLocal(UtcNowMs(), TimezoneOffsetMinutes());
}

LocalDateTime FakeWallClock::LocalNow() {
    return WallClock::ToLocal(utcMs_, offset_);
}

// Uses the offset set at this moment; changing the zone afterwards keeps the UTC instant and moves
// the local reading.
void FakeWallClock::SetLocal(const LocalDateTime& local) {
    utcMs_ = WallClock::ToUtcMs(local, offset_);
}

} // namespace engine
