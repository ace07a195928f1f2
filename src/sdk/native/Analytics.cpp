/*
 * Keeps a list of the event keys already reported and mirrors it as JSON in the player
 * preferences. ReportOnce writes the whole in-memory list over the stored one, so LoadCache has to
 * run first if earlier keys are to survive. Both statics are emptied by a registered reset, which
 * leaves the stored preference untouched.
 */
#include "sdk/native/Analytics.h"

#include "engine/core/ProcessState.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>

namespace QevNative::Analytics {

std::map<std::string, int64_t> BaseAnalytics::timeSpanDic;
EventCache BaseAnalytics::eventCache;

namespace {
const bool gAnalyticsKept = engine::ProcessState::Register(
    "BaseAnalytics caches",
    [] {
        BaseAnalytics::timeSpanDic.clear();
        BaseAnalytics::eventCache = EventCache{};
    },
    engine::ResetOrder::kServices);
}

void BaseAnalytics::ReportOnce(const std::string& key) {
    auto& events = eventCache.events;
    // A linear search keeps keys unique: reporting "a", "b", "a" stores two entries and writes the
    // preference twice.
    if (std::find(events.begin(), events.end(), key) != events.end())
        return;
    events.push_back(key);
    engine::PlayerPrefs::SetString(kCacheKey, engine::Json::Serialize(eventCache));
}

void BaseAnalytics::LoadCache() {
    std::string text = engine::PlayerPrefs::GetString(kCacheKey, "");
    if (text.empty())
        return;
    // An unreadable text leaves the cache as it is.
    if (auto stored = engine::Json::Deserialize<EventCache>(text, kCacheKey))
        eventCache = std::move(*stored);
}

} // namespace QevNative::Analytics
