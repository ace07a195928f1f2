#pragma once
// The generic analytics service and its local stand-in. Nothing in this edition calls it (reports go
// through the overseas service). Locally only ReportOnce does something: it remembers each key once, in
// the preference "BaseAnalytics".
#include "engine/json/JsonFields.h"
#include "foundation/utils/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QevNative::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void HighestLevel(int level) = 0;
    virtual void HighestScore(int score) = 0;
    virtual void LevelStart(int level) = 0;
    virtual void LevelFail(int level, int score) = 0;
    virtual void LevelComplete(int level, int score) = 0;
    virtual void Report(const std::string& key) = 0;
    virtual void Report(const std::string& key, const std::string& value) = 0;
    virtual void ReportOnce(const std::string& key) = 0;
    virtual void TimerStart(const std::string& key) = 0;
    virtual void TimerEnd(const std::string& key) = 0;
    virtual void SendEventWithName(const std::string& key) = 0;
};

struct EventCache {
    std::vector<std::string> events;
};
BB_JSON_FIELDS(EventCache, events)

class BaseAnalytics : public IAnalytics, public QevUtils::Singleton<BaseAnalytics> {
public:
    static constexpr const char* kCacheKey = "BaseAnalytics";

    void HighestLevel(int) override {}
    void HighestScore(int) override {}
    void LevelStart(int) override {}
    void LevelFail(int, int) override {}
    void LevelComplete(int, int) override {}
    void Report(const std::string&) override {}
    void Report(const std::string&, const std::string&) override {}
    void ReportOnce(const std::string& key) override;
    void TimerStart(const std::string&) override {}
    void TimerEnd(const std::string&) override {}
    void SendEventWithName(const std::string&) override {}

    // Replaces the cache with the stored one when the preference holds a readable text.
    static void LoadCache();

    static std::map<std::string, int64_t> timeSpanDic;
    static EventCache eventCache;
};

class AnalyticsWrapper {
public:
    static IAnalytics& Instance() { return BaseAnalytics::Instance(); }
};

} // namespace QevNative::Analytics
