// The loading screens: UILoader fills its bar at its speed, waits with a full bar for the service (a
// login or cash rewards switched on), gives up after its time-out, then opens "Game" on the home map;
// its handlers are never called once it is gone. UIAsyLoading walks its bar a hundredth a frame and
// switches to the scene it was asked for (the editor's way in and out, here with stand-in scenes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/App.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/ScreenFlags.h"
#include "sdk/korvane/CallbackList.h"
#include "sdk/oversea/BaseOverSeaRPManager.h"
#include "support/LogCapture.h"
#include "ui/GameSceneHarness.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"

using namespace uitest;

namespace {

// A service that answers only when the test says so.
class ScriptedService : public OverSeaSDK::BaseOverSeaRPManager {
public:
    bool ibu = false;
    bool loginAtInit = false;
    bool startedEarlier = false; // a running game: an earlier loading screen started the service
    int inits = 0;
    std::vector<std::string> reports;

    void Init() override {
        ++inits;
        if (loginAtInit)
            login.Invoke("Rp");
    }
    bool initDone() const override { return startedEarlier; }
    bool IsIBU() override { return ibu; }
    void Report(const std::string& key) override { reports.push_back(key); }
    void LoginCallBackValuation(OverSeaSDK::OneStrParamCallback cb, OverSeaSDK::Lifetime owner) override {
        login.Set(std::move(cb), std::move(owner));
    }
    void IbuChangeCallbackValuation(OverSeaSDK::OneStrParamCallback cb, OverSeaSDK::Lifetime owner) override {
        ibuChange.Set(std::move(cb), std::move(owner));
    }
    void Login(const std::string& unit) { login.Invoke(unit); }
    void SwitchIbuOn() { ibuChange.Invoke("1"); }

private:
    Korvane::CallbackList<const std::string&> login;
    Korvane::CallbackList<const std::string&> ibuChange;
};

class LoaderTest : public ::testing::Test {
protected:
    // Builds the loading scene; with `scripted` the loader talks to the scripted service.
    UILoader& Load(bool scripted) {
        h.world->scenes().LoadNow(ui::kLoadingScene);
        UILoader* loader = Loader();
        EXPECT_NE(loader, nullptr);
        if (scripted)
            loader->service = &service;
        h.Step();
        return *loader;
    }
    UILoader* Loader() const {
        for (engine::Node* r : h.world->Roots()) {
            if (auto* l = Find<UILoader>(*r))
                return l;
        }
        return nullptr;
    }
    template <class T> static T* Find(engine::Node& n) {
        if (auto* c = n.GetComponent<T>())
            return c;
        for (int i = 0; i < n.childCount(); ++i) {
            if (T* hit = Find<T>(*n.child(i)))
                return hit;
        }
        return nullptr;
    }
    float BarShown(UILoader& loader) const {
        return h.world->Resolve(loader.uiBar)->GetComponent<engine::ui::Image>()->fillAmount();
    }
    const std::string& Scene() const { return h.world->scenes().activeName(); }
    // Frames until the scene changes (at most `seconds`).
    int FramesUntilGame(float seconds) {
        int frames = 0;
        while (Scene() != ui::kGameScene && frames < seconds * 60) {
            h.Step();
            ++frames;
        }
        return frames;
    }
    bool MapOpen() const { return UIManager::Instance() && UIManager::Instance()->IsWindowOpen<UIMain>(); }

    GameSceneHarness h;
    ScriptedService service;
};

TEST_F(LoaderTest, TheBarFillsAtItsSpeedThenTheMapOpens) {
    struct Case {
        bool ibu;
        float speed;
        float fillSeconds;
    };
    for (Case c : {Case{true, UILoader::kSpeedIbu, 5.0f}, Case{false, UILoader::kSpeedPlain, 1.0f / 0.12f}}) {
        SCOPED_TRACE(c.ibu);
        App::Reset();
        service.ibu = c.ibu;
        service.loginAtInit = true;
        UILoader& loader = Load(true);
        EXPECT_TRUE(App::isInit()) << "the application root started";
        EXPECT_FLOAT_EQ(loader.speed, c.speed);
        EXPECT_TRUE(loader.isLoginSucc) << "the login came inside Init";
        EXPECT_EQ(engine::PlayerPrefs::GetString("unit"), "Rp");
        h.RunSeconds(c.fillSeconds / 2);
        EXPECT_NEAR(BarShown(loader), 0.5f, 0.01f);
        EXPECT_EQ(Scene(), ui::kLoadingScene);
        const int frames = FramesUntilGame(c.fillSeconds);
        EXPECT_NEAR(frames / 60.0f, c.fillSeconds / 2, 0.1f) << "the game opens once the bar is full";
        ASSERT_EQ(Scene(), ui::kGameScene);
        h.RunSeconds(1.0f);
        EXPECT_TRUE(MapOpen()) << "the player lands on the map";
        EXPECT_FALSE(GameManager::Instance()->InGameUI());
    }
}

TEST_F(LoaderTest, AFullBarWaitsForTheServiceToLogInOrSwitchCashRewardsOn) {
    for (bool byLogin : {true, false}) {
        SCOPED_TRACE(byLogin);
        App::Reset();
        UILoader& loader = Load(true);
        EXPECT_FLOAT_EQ(loader.speed, UILoader::kSpeedPlain);
        h.RunSeconds(8.5f);
        EXPECT_FLOAT_EQ(BarShown(loader), 1.0f);
        h.RunSeconds(UILoader::kSdkWait / 2);
        EXPECT_EQ(Scene(), ui::kLoadingScene) << "waiting with a full bar";
        if (byLogin) {
            service.Login("USD");
        } else {
            service.SwitchIbuOn();
            EXPECT_EQ(service.reports, std::vector<std::string>{"game_ibu_change"});
        }
        EXPECT_FALSE(loader.timedOut());
        EXPECT_LE(FramesUntilGame(1.0f), 2) << "the answer lets the game open at once";
        EXPECT_EQ(Scene(), ui::kGameScene); // the loader is gone from here on
        if (byLogin) {
            EXPECT_EQ(engine::PlayerPrefs::GetString("unit"), "USD");
        }
        service.reports.clear();
    }
}

TEST_F(LoaderTest, AServiceThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    testsupport::LogCapture log;
    UILoader& loader = Load(true);
    h.RunSeconds(1.0f / UILoader::kSpeedPlain + 0.1f);
    EXPECT_EQ(Scene(), ui::kLoadingScene);
    h.RunSeconds(UILoader::kSdkWait - 0.5f);
    EXPECT_EQ(Scene(), ui::kLoadingScene);
    EXPECT_FALSE(loader.timedOut());
    EXPECT_LE(FramesUntilGame(1.0f), 40);
    EXPECT_EQ(Scene(), ui::kGameScene);
    EXPECT_EQ(log.Count("no login and no cash-reward answer"), 1);
    h.RunSeconds(1.0f);
    EXPECT_TRUE(MapOpen());
}

TEST_F(LoaderTest, ItsHandlersAreNeverCalledOnceTheScreenIsGone) {
    service.loginAtInit = true;
    Load(true);
    FramesUntilGame(10.0f);
    ASSERT_EQ(Scene(), ui::kGameScene);
    ASSERT_EQ(Loader(), nullptr);
    engine::PlayerPrefs::SetString("unit", "kept");
    // A late login (a re-login) and a late switch, both to the gone screen's handlers.
    service.Login("EUR");
    service.SwitchIbuOn();
    EXPECT_EQ(engine::PlayerPrefs::GetString("unit"), "kept");
    EXPECT_TRUE(service.reports.empty());
}

// The relogin alert brings a running game back here: the service answered the first time and does not
// answer again, so neither its start nor the wait for its answer is repeated.
TEST_F(LoaderTest, ShownAgainInARunningGameItNeitherRestartsNorWaitsForTheService) {
    service.startedEarlier = true;
    UILoader& loader = Load(true);
    EXPECT_EQ(service.inits, 0) << "no second start of the service";
    EXPECT_FALSE(loader.isLoginSucc);
    EXPECT_FALSE(loader.isIBU);
    const int frames = FramesUntilGame(1.0f / UILoader::kSpeedPlain + 2.0f); // the loader is gone after
    EXPECT_NEAR(frames / 60.0f, 1.0f / UILoader::kSpeedPlain, 0.1f) << "the game opens once the bar is full";
    ASSERT_EQ(Scene(), ui::kGameScene);
    h.RunSeconds(1.0f);
    EXPECT_TRUE(MapOpen());
}

TEST_F(LoaderTest, TheOfflineServiceLogsInAtOnceAndTheTitleForcesTheChannel) {
    testsupport::LogCapture log;
    UILoader& loader = Load(false);
    EXPECT_TRUE(loader.isLoginSucc);
    EXPECT_TRUE(loader.isIBU) << "the offline service has cash rewards on";
    EXPECT_FLOAT_EQ(loader.speed, UILoader::kSpeedIbu);
    ASSERT_TRUE(h.ClickButton("title"));
    EXPECT_EQ(Scene(), ui::kLoadingScene);
    h.Shot("loading");
    EXPECT_LE(FramesUntilGame(6.0f), 5 * 60);
}

// ---- AsyLoading ----

class AsyLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.world->scenes().Register(kStandIn, [this](engine::World& w) {
            ++standInBuilt;
            w.CreateNode(kStandIn);
        });
    }
    UIAsyLoading* Screen() const {
        for (engine::Node* r : h.world->Roots()) {
            for (int i = 0; i < r->childCount(); ++i) {
                if (auto* a = r->child(i)->GetComponent<UIAsyLoading>())
                    return a;
            }
        }
        return nullptr;
    }
    // Steps until the active scene is `name`; the bar shown each frame goes to `bar`.
    int RunUntilScene(const std::string& name, std::vector<int>& bar, int maxFrames = 400) {
        int frames = 0;
        while (h.world->scenes().activeName() != name && frames < maxFrames) {
            if (UIAsyLoading* s = Screen())
                bar.push_back(s->shown());
            h.Step();
            ++frames;
        }
        return frames;
    }

    static constexpr const char* kStandIn = "EditorStandIn";
    GameSceneHarness h;
    int standInBuilt = 0;
};

TEST_F(AsyLoadingTest, TheBarWalksAHundredthAFrameThenTheSceneSwitches) {
    App::ScreenFlags().LoadSceneName = kStandIn;
    h.world->scenes().LoadNow(ui::kAsyLoadingScene);
    std::vector<int> bar;
    const int frames = RunUntilScene(kStandIn, bar);
    EXPECT_EQ(h.world->scenes().activeName(), kStandIn);
    EXPECT_EQ(standInBuilt, 1);
    EXPECT_GE(frames, 100) << "at least a hundred steps of the bar";
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 100) << "the bar is full before the switch";
    for (std::size_t i = 1; i < bar.size(); ++i)
        EXPECT_LE(bar[i] - bar[i - 1], 1) << i;
}

TEST_F(AsyLoadingTest, AnUnknownSceneLeadsBackToTheGame) {
    testsupport::LogCapture log;
    App::ScreenFlags().LoadSceneName = "NoSuchScene";
    h.world->scenes().LoadNow(ui::kAsyLoadingScene);
    std::vector<int> bar;
    RunUntilScene(ui::kGameScene, bar);
    EXPECT_EQ(h.world->scenes().activeName(), ui::kGameScene);
    EXPECT_EQ(log.Count("AsyLoading: no scene \"NoSuchScene\""), 1);
}

TEST_F(AsyLoadingTest, TheEditorIsEnteredAndLeftThroughIt) {
    h.world->scenes().Register(ui::kEditorScene, [](engine::World& w) { w.CreateNode("EditorStandIn"); });
    h.Load();
    h.RunSeconds(0.5f);
    GameEvents::Raise(QevEvents::GlobalEvents::ShowEditor);
    h.Step();
    EXPECT_EQ(h.world->scenes().activeName(), ui::kAsyLoadingScene);
    std::vector<int> bar;
    RunUntilScene(ui::kEditorScene, bar);
    EXPECT_EQ(h.world->scenes().activeName(), ui::kEditorScene);
    // Back, as the editor's test play does.
    App::ScreenFlags().LoadSceneName = ui::kGameScene;
    h.world->scenes().LoadNow(ui::kAsyLoadingScene);
    RunUntilScene(ui::kGameScene, bar);
    EXPECT_EQ(h.world->scenes().activeName(), ui::kGameScene);
}

} // namespace
