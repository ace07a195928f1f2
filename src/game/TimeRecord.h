#pragma once
// The daily time record: notices the first start of a new calendar day, counts the days played and runs
// the seven-day sign-in cycle. Saved as JSON under "TimeRecordTimeData"; changes only mark it dirty and
// the game controller writes it once per frame.
//
// Every reading of "now" comes from engine::WallClock, so tests (and `bubblebay --clock`) set the date.
// A clock set back never makes a new day: a day counts as new only when its date is later than every
// date the record has seen, so a day's sign-in and tasks cannot be had twice by turning the clock.
#include <cstdint>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/time/WallClock.h"

struct TimeData {
    int64_t lastGameTicks = -1; // when a game last started, local, in 100 ns ticks from year 1
    int gameDays = -1;          // how many different days saw a game start, less one
    int64_t nextSignTime = -1;  // the local midnight after the last sign-in, as UTC ms
    int signDays = -1;          // the cycle's last signed day, counted from 0 (-1: not signed yet)
};
BB_JSON_FIELDS(TimeData, lastGameTicks, gameDays, nextSignTime, signDays)

enum class E_SignState { NoSign = 0, Signed = 1, Signing = 2, SignOver = 3 };

class TimeRecord {
public:
    static constexpr std::string_view SAVE_KEY = "TimeRecord";
    static constexpr std::string_view TypeName = "TimeData";
    static constexpr int signMaxDay = 7;

    // Load, then the first-of-day check, the signed-today state and the cycle reset.
    void Init();
    void Load();
    // At most once per frame while the game runs: when the local date has moved past the last one seen
    // (midnight crossed), the day begins as a start would begin it. True when a new day began.
    bool CheckNewDay();
    void CheckSave();
    bool IsDirty() const { return mIsDirty; }

    bool isFirstLoginToday() const { return mIsFirstLoginToday; }
    bool IsSignedToday() const { return mIsSignedToday; }
    int signDays() const { return mData.signDays; }
    const TimeData& Data() const { return mData; }

    E_SignState GetSignState(int day) const;
    // Records a sign-in made now.
    void SignDirty();

    // Milliseconds since 1970-01-01 00:00 UTC of a local time in the clock's zone.
    static int64_t ConvertDateTimeToUtc_13(const engine::LocalDateTime& local);

private:
    void CheckFirstLoginToday();
    void CheckTodaySignState();
    void ResetSign();

    TimeData mData;
    bool mIsDirty = false;
    bool mIsFirstLoginToday = false;
    bool mIsSignedToday = false;
};
