/*
 * Keeps one saved record in step with the local calendar and the sign-in cycle. Init loads the
 * record, compares today's date with the stored one, works out whether today's sign-in is done and
 * then resets a finished cycle. CheckNewDay repeats those checks while the game runs. The order
 * matters, because ResetSign reads the flag that CheckTodaySignState sets. Changes raise mIsDirty,
 * and nothing is written until CheckSave.
 */
#include "game/TimeRecord.h"

#include "engine/core/Log.h"
#include "game/SaveManager.h"

using engine::LocalDateTime;
using engine::WallClock;

namespace {

// Drops the time of day, so 23:59 and 00:01 two minutes later differ by one, across month and year
// ends too.
int64_t DayNumber(const LocalDateTime& t) {
    return WallClock::DaysFromCivil(t.year, t.month, t.day);
}

LocalDateTime Now() {
    return WallClock::Get().LocalNow();
}

} // namespace

void TimeRecord::Init() {
    Load();
    CheckFirstLoginToday();
    CheckTodaySignState();
    ResetSign();
}

void TimeRecord::Load() {
    // Defaults go in first, so an empty or unreadable save leaves the -1 markers that the later
    // checks take as a first start.
    mData = TimeData{};
    const std::string text = SaveManager::LoadText(SAVE_KEY, TypeName);
    if (text.empty())
        return;
    if (auto loaded =
            SaveManager::LoadFromJson<TimeData>(SaveManager::EntryKey<TimeData>(SAVE_KEY, TypeName), text))
        mData = *loaded;
}

void TimeRecord::CheckSave() {
    if (!mIsDirty)
        return;
    mIsDirty = false;
    SaveManager::Save(SAVE_KEY, TypeName, mData);
}

void TimeRecord::CheckFirstLoginToday() {
    const LocalDateTime now = Now();
    mIsDirty = true;
    if (mData.lastGameTicks == -1) {
        mIsFirstLoginToday = true;
        mData.gameDays = 0;
        mData.lastGameTicks = now.Ticks();
        return;
    }
    const LocalDateTime last = LocalDateTime::FromTicks(mData.lastGameTicks);
    mIsFirstLoginToday = DayNumber(now) > DayNumber(last);
    if (mIsFirstLoginToday)
        ++mData.gameDays;
    if (now.Ticks() > mData.lastGameTicks) {
        mData.lastGameTicks = now.Ticks();
    } else if (DayNumber(now) < DayNumber(last)) {
        // Kept at the latest time seen, so that putting the clock right again is not another new day.
        engine::Log::Info(
            "TimeRecord: the clock reads {:04}-{:02}-{:02}, before the last start on {:04}-{:02}-{:02}",
            now.year, now.month, now.day, last.year, last.month, last.day);
    }
}

bool TimeRecord::CheckNewDay() {
    if (mData.lastGameTicks == -1)
        return false;
    const LocalDateTime now = Now();
    if (DayNumber(now) <= DayNumber(LocalDateTime::FromTicks(mData.lastGameTicks)))
        return false;
    mIsFirstLoginToday = true;
    ++mData.gameDays;
    mData.lastGameTicks = now.Ticks();
    mIsDirty = true;
    CheckTodaySignState();
    ResetSign();
    return true;
}

void TimeRecord::CheckTodaySignState() {
    mIsSignedToday = mData.nextSignTime != -1 && WallClock::Get().UtcNowMs() < mData.nextSignTime;
}

void TimeRecord::ResetSign() {
    // Waits until the signed flag has lapsed, so on the day of the seventh sign-in (signDays 6)
    // all seven days still show as signed. The cycle restarts at -1 the next day.
    if (!mIsSignedToday && mData.signDays == signMaxDay - 1) {
        mData.signDays = -1;
        mIsDirty = true;
    }
}

// With signDays 2 and today unsigned, days 0 to 2 are Signed, 3 is Signing, 4 to 6 are NoSign and
// 7 is SignOver. Once today is signed, signDays is 3 and day 4 stays NoSign until tomorrow.
E_SignState TimeRecord::GetSignState(int day) const {
    if (mData.signDays >= day)
        return E_SignState::Signed;
    if (day == mData.signDays + 1 && !mIsSignedToday)
        return E_SignState::Signing;
    if (day > signMaxDay - 1)
        return E_SignState::SignOver;
    return E_SignState::NoSign;
}

void TimeRecord::SignDirty() {
    const LocalDateTime now = Now();
    ++mData.signDays;
    const LocalDateTime tomorrow = LocalDateTime::Make(now.year, now.month, now.day + 1);
    mData.nextSignTime = ConvertDateTimeToUtc_13(tomorrow);
    mIsSignedToday = true;
    mIsDirty = true;
}

int64_t TimeRecord::ConvertDateTimeToUtc_13(const LocalDateTime& local) {
    return WallClock::ToUtcMs(local, WallClock::Get().TimezoneOffsetMinutes());
}
