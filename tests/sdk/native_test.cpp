/*
 * Checks the built-in versions of analytics, adverts, the rating page and the SDK settings, which
 * work locally and answer inside the call. What they do is observed from outside: through a memory
 * store that counts writes, a captured log, callback counters and resource fixtures. Much of the
 * state sits in singletons and static members, so tests destroy an instance, clear the caches or
 * reset the process state to start from a known point.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include "engine/core/ProcessState.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "sdk/native/Ads.h"
#include "sdk/native/Analytics.h"
#include "sdk/native/SdkConfig.h"
#include "sdk/native/Social.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace QevNative;

namespace {
// `store` is the same object PlayerPrefs writes to, so a test can read its write counts. The
// process state is reset on both sides, because the event cache is static and would otherwise
// carry over between tests.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        store = engine::PlayerPrefs::UseMemoryStore();
    }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    std::shared_ptr<engine::MemoryPreferenceStore> store;
};

// An event already in the cache is neither added nor written again; the cache is saved as JSON
// under one key. So two reports of first_win and one of first_fail give two entries.
TEST_F(AnalyticsTest, ReportOnceStoresEachKeyOnceAlsoAfterARestart) {
    auto& analytics = Analytics::AnalyticsWrapper::Instance();
    analytics.ReportOnce("first_win");
    analytics.ReportOnce("first_win");
    analytics.ReportOnce("first_fail");
    EXPECT_EQ(engine::PlayerPrefs::GetString("BaseAnalytics"), R"({"events":["first_win","first_fail"]})");
    int writes = store->writeCount("BaseAnalytics");

    // Emptying the static cache imitates a restart, and LoadCache refills it from the preferences.
    // Without the load, first_win would look new and be written again; the unchanged write count
    // shows that it isn't.
    Analytics::BaseAnalytics::eventCache = {}; // a new run
    Analytics::BaseAnalytics::LoadCache();
    analytics.ReportOnce("first_win");
    EXPECT_EQ(store->writeCount("BaseAnalytics"), writes);
    EXPECT_EQ(Analytics::BaseAnalytics::eventCache.events.size(), 2u);
}

TEST_F(AnalyticsTest, UnreadableCacheLeavesTheCacheAsItIs) {
    Analytics::BaseAnalytics::eventCache.events = {"kept"};
    // Three kinds of bad content: empty text, text that isn't JSON, and valid JSON of the wrong
    // shape. Loading replaces the cache only after a successful read, so "kept" survives each of
    // them.
    for (const char* bad : {"", "not json", "[1]"}) {
        engine::PlayerPrefs::SetString("BaseAnalytics", bad);
        Analytics::BaseAnalytics::LoadCache();
        EXPECT_EQ(Analytics::BaseAnalytics::eventCache.events, (std::vector<std::string>{"kept"})) << bad;
    }
}

TEST_F(AnalyticsTest, TheLocalReportsStoreAndLogNothing) {
    auto& analytics = Analytics::AnalyticsWrapper::Instance();
    testsupport::LogCapture log;
    analytics.HighestLevel(12);
    analytics.HighestScore(3400);
    analytics.LevelStart(12);
    analytics.LevelFail(12, 300);
    analytics.LevelComplete(12, 3400);
    analytics.TimerStart("level");
    analytics.TimerEnd("level");
    analytics.SendEventWithName("open_box");
    // The total covers writes under every key, not just the analytics one.
    EXPECT_EQ(store->totalWrites(), 0);
    EXPECT_TRUE(Analytics::BaseAnalytics::eventCache.events.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AdsTest, TheLocalBannerAndLoadRequestsShowNothing) {
    Ads::BaseAdManager::Destroy();
    auto& ads = Ads::BaseAdManager::Instance();
    int paused = 0;
    Ads::BaseAdManager::SetMusicControl([&] { ++paused; }, nullptr);
    testsupport::LogCapture log;
    // The calls go through the interface the game uses, not through the concrete class.
    Ads::IADManager& service = ads;
    service.LoadBannerAd();
    service.LoadFullscreenAd();
    service.LoadRewardVideoAd();
    service.ShowBannerAd();
    service.HideBannerAd();
    // The callback refers to the local `paused`, so it is taken out before the test returns.
    Ads::BaseAdManager::SetMusicControl(nullptr, nullptr);
    EXPECT_FALSE(ads.isFullScreenAd) << "only a full-screen advert covers the screen";
    EXPECT_EQ(paused, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SocialTest, TheRatingPageIsALoggedLine) {
    testsupport::LogCapture log;
    Social::SocialWrapper::Instance().ShowRatingDialog();
    EXPECT_EQ(log.Count("Social: the rating page opens"), 1);
}

TEST(AdsTest, FullscreenAdPausesTheMusicUntilThePlaceholderButtonIsPressed) {
    int paused = 0, resumed = 0;
    Ads::BaseAdManager::SetMusicControl([&] { ++paused; }, [&] { ++resumed; });
    // The music callbacks are registered before the instance is destroyed and still work
    // afterwards, so they belong to the class and not to the instance.
    Ads::BaseAdManager::Destroy();
    auto& ads = Ads::BaseAdManager::Instance();
    ads.ShowFullscreenAd();
    EXPECT_TRUE(ads.isFullScreenAd);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 0);
    // The button is what ends the advert: it clears the flag and resumes the music once. With no
    // advert showing, a press does nothing, so pause and resume stay paired.
    ads.PressPlaceholderButton();
    EXPECT_FALSE(ads.isFullScreenAd);
    EXPECT_EQ(resumed, 1);
    ads.PressPlaceholderButton(); // nothing on screen any more
    EXPECT_EQ(resumed, 1);
    Ads::BaseAdManager::SetMusicControl(nullptr, nullptr);
    // The button leaves a tenth of the screen free on each side: for 1000 x 2000 it starts at 100,
    // 200 and measures 800 x 1600.
    EXPECT_EQ(Ads::FullscreenPlaceholder::ButtonRect({1000, 2000}), (engine::Rect{100, 200, 800, 1600}));
}

TEST(AdsTest, LocalCallbacksRunAtOnce) {
    auto& ads = Ads::AdManagerWrapper::Instance();
    std::vector<std::string> got;
    // The callbacks run inside the calls, with no queue or frame between, so the list is complete
    // right after the last call and in call order.
    ads.ShowFullscreenAd([&] { got.push_back("fullscreen"); });
    ads.ShowRewardVideoAd([&](bool ok) { got.push_back(ok ? "video:ok" : "video:no"); });
    ads.OnVideoStart([&] { got.push_back("start"); });
    EXPECT_EQ(got, (std::vector<std::string>{"fullscreen", "video:ok", "start"}));
    EXPECT_TRUE(ads.IsRewardVideoReady());
}

TEST(SdkConfigTest, DefaultsWithoutAResourceAndValuesFromOne) {
    // Settings are read when the instance is created, so a new resource takes effect only after
    // Destroy. Fixtures and the resource cache are cleared too, so that an earlier file isn't
    // found.
    SdkConfig::Destroy();
    engine::Resources::ClearFixtures();
    engine::Resources::ClearCache();
    const SdkConfig& defaults = SdkConfig::Instance();
    EXPECT_TRUE(defaults.adSettings.inter_ad_enabled);
    EXPECT_TRUE(defaults.enabledRateGame);
    EXPECT_EQ(defaults.rankShowLevel, 1);

    SdkConfig::Destroy();
    // The file names one advert flag and the level. A missing key keeps its default even inside
    // the nested object, so `video_ad_enabled` is still true.
    engine::Resources::AddFixture("config/SdkConfig.json",
                                  R"({"adSettings":{"banner_ad_enabled":false},"rankShowLevel":4})");
    const SdkConfig& loaded = SdkConfig::Instance();
    EXPECT_FALSE(loaded.adSettings.banner_ad_enabled);
    EXPECT_TRUE(loaded.adSettings.video_ad_enabled);
    EXPECT_EQ(loaded.rankShowLevel, 4);
    // Leaves neither the loaded settings nor the fixture behind for later tests.
    SdkConfig::Destroy();
    engine::Resources::ClearFixtures();
    engine::Resources::ClearCache();
}

TEST(SdkConfigTest, PlacementIdsAreSettingsNotBuiltIn) {
    Ads::VantuAdConfig::Destroy();
    engine::Resources::AddFixture("config/VantuAdConfig.json",
                                  R"({"INTERSTITIAL_PID":123456,"VIDEO_PID":234567,"BANNER_PID":345678})");
    EXPECT_EQ(Ads::VantuAdConfig::Instance().VIDEO_PID, 234567);
    Ads::VantuAdConfig::Destroy();
    engine::Resources::ClearFixtures();
    engine::Resources::ClearCache();
    // With the fixture gone the id falls back to 0, so no real placement id is built into the
    // code.
    EXPECT_EQ(Ads::VantuAdConfig::Instance().VIDEO_PID, 0);
    Ads::VantuAdConfig::Destroy();
}

} // namespace
