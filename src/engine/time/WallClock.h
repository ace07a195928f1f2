#pragma once
// Calendar time of the player's device (daily records, sign-in, time stamps). Game logic reads it only
// through WallClock::Get() so that tests can set the date, time and time zone.
#include <cstdint>
#include <memory>

namespace engine {

// A local calendar date and time; dayOfYear (1..366) and dayOfWeek (0 = Sunday) are derived.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfYear = 1;
    int dayOfWeek = 4;

    bool SameDate(const LocalDateTime& o) const { return year == o.year && month == o.month && day == o.day; }
    // 100 ns ticks since 0001-01-01 00:00 of this local time (the saved "ticks" format).
    int64_t Ticks() const;
    static LocalDateTime FromTicks(int64_t ticks);
    // Milliseconds since 1970-01-01 00:00 counted in local time (no zone applied).
    int64_t LocalEpochMs() const;
    static LocalDateTime FromLocalEpochMs(int64_t ms);
    // Builds a value with dayOfYear/dayOfWeek filled in; out-of-range fields are normalised.
    static LocalDateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
};

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual LocalDateTime LocalNow() = 0;
    virtual int64_t UtcNowMs() = 0;
    // Local time minus UTC, in minutes (UTC+8 gives 480).
    virtual int TimezoneOffsetMinutes() = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public IWallClock {
public:
    LocalDateTime LocalNow() override;
    int64_t UtcNowMs() override;
    int TimezoneOffsetMinutes() override;
};

// The machine's clock moved by a fixed amount: it runs on from a chosen local time (`bubblebay --clock`),
// in the machine's time zone.
class ShiftedWallClock final : public IWallClock {
public:
    explicit ShiftedWallClock(int64_t shiftMs) : shiftMs_(shiftMs) {}
    // A clock that reads `local` now and runs on from there.
    static std::shared_ptr<ShiftedWallClock> StartingAt(const LocalDateTime& local);
    LocalDateTime LocalNow() override;
    int64_t UtcNowMs() override { return system_.UtcNowMs() + shiftMs_; }
    int TimezoneOffsetMinutes() override { return system_.TimezoneOffsetMinutes(); }

private:
    SystemWallClock system_;
    int64_t shiftMs_;
};

// A clock that stands still until a test moves it.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(int64_t utcMs = 0, int offsetMinutes = 0)
        : utcMs_(utcMs), offset_(offsetMinutes) {}
    LocalDateTime LocalNow() override;
    int64_t UtcNowMs() override { return utcMs_; }
    int TimezoneOffsetMinutes() override { return offset_; }

    void SetTimezoneOffsetMinutes(int minutes) { offset_ = minutes; }
    // Sets the clock so that LocalNow() returns this local time in the current zone.
    void SetLocal(const LocalDateTime& local);
    void AdvanceMs(int64_t ms) { utcMs_ += ms; }
    void AdvanceSeconds(double s) { utcMs_ += static_cast<int64_t>(s * 1000.0); }

private:
    int64_t utcMs_;
    int offset_;
};

struct WallClock {
    // The clock in use (the system clock until Set is called).
    static IWallClock& Get();
    // Replaces the clock; null restores the system clock.
    static void Set(std::shared_ptr<IWallClock> clock);

    // Conversions between UTC milliseconds and local calendar time at a fixed offset.
    static LocalDateTime ToLocal(int64_t utcMs, int offsetMinutes);
    static int64_t ToUtcMs(const LocalDateTime& local, int offsetMinutes);
    // Days since 1970-01-01 of a proleptic Gregorian date, and back.
    static int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(int64_t days, int& year, int& month, int& day);
};

} // namespace engine
