// Esc in the game as bubblebay runs it (the runner, headless, the "Game" scene, the key through the back-key
// system): on every dialog it does what a tap on the dialog's close button does, on a dialog without one
// nothing, and with no dialog open it pauses the level as the pause button does.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "app/AppRunner.h"
#include "ui/GameScene.h"
#include "audio/AudioManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/App.h"
#include "game/GameData.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdlcommon/PlatformEvent.h"
#include "platform/store/PlayerPrefsSetup.h"
#include "ui/BackKeyButton.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIAdLoadingTip.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UIGameWin.h"
#include "ui/UIManager.h"

using namespace bubblebay;

namespace {

namespace fs = std::filesystem;

constexpr int kSettleFrames = 90; // pops and the result dialogs' 1 s delay are over

struct DialogCase {
    const char* name;
    std::function<void(UIManager&)> open; // nothing: the bare level
    const char* closeButton;              // "" : the dialog has none
    int waitFrames = 40;                  // before the player acts (delayed buttons show)
};

enum class Act { Nothing, TapClose, Esc };

class BackKeyTest : public ::testing::Test {
protected:
    BackKeyTest() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("bb-backkey-" + std::to_string(rd()));
    }
    ~BackKeyTest() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A fresh game at level 1 with the first-game gift already had, the same on every run.
    std::unique_ptr<AppRunner> StartGame(int run) {
        AppOptions o;
        o.headless = true;
        o.seed = 7;
        o.scene = ui::kGameScene; // straight into the level, whose dialogs the key is tried on
        o.size = Size{270, 480}; // a small picture: the table plays some thirty short games
        o.dataDir = (dir_ / ("run" + std::to_string(run))).string();
        {
            const auto store = platform::InstallPlayerPrefs(*o.dataDir);
            engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":0,"isFirstGame":false})");
            engine::PlayerPrefs::SetInt("IsFirstNewHandGift", 1);
            engine::PlayerPrefs::Save();
            engine::PlayerPrefs::SetStore(nullptr);
        }
        auto app = std::make_unique<AppRunner>(o);
        EXPECT_TRUE(app->Start());
        Frames(*app, 60);
        return app;
    }

    static void Frames(AppRunner& app, int n) {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }

    static engine::Node* TopWindow() {
        engine::Node* windows = UIManager::Instance()->node();
        for (int i = windows->childCount() - 1; i >= 0; --i) {
            engine::Node* w = windows->child(i);
            if (w->activeSelf() && !w->destroyPending())
                return w;
        }
        return nullptr;
    }

    // The first button of that name below `n` that is shown (any, with `hiddenToo`).
    static engine::Node* ShownButton(engine::Node& n, std::string_view name, bool hiddenToo = false) {
        if (!hiddenToo && !n.activeInHierarchy())
            return nullptr;
        if (n.name() == name && n.GetComponent<engine::ui::Button>())
            return &n;
        for (int i = 0; i < n.childCount(); ++i) {
            if (engine::Node* hit = ShownButton(*n.child(i), name, hiddenToo))
                return hit;
        }
        return nullptr;
    }

    // What the player sees and keeps: the windows shown, the game state, the balls, the music's mute.
    static std::string Outcome(AppRunner& app) {
        std::ostringstream out;
        engine::Node* windows = UIManager::Instance()->node();
        for (int i = 0; i < windows->childCount(); ++i) {
            engine::Node* w = windows->child(i);
            if (w->activeSelf() && !w->destroyPending())
                out << w->name() << ' ';
        }
        const GameManager* gm = GameManager::Instance();
        out << "| state " << (gm ? static_cast<int>(gm->GameStatus()) : -1) << " | balls "
            << App::GameData().ballNum();
        if (AudioManager* audio = AudioManager::Instance())
            out << " | music muted " << audio->curAudioBGM().mute;
        out << " | quit " << app.world().quitRequested();
        return out.str();
    }

    // One run: the dialog opened, the player's act, then the outcome.
    std::string Play(const DialogCase& c, Act act, int run) {
        std::unique_ptr<AppRunner> app = StartGame(run);
        EXPECT_EQ(TopWindow() ? TopWindow()->name() : "", "UIGameMain") << "the level, nothing over it";
        if (c.open)
            c.open(*UIManager::Instance());
        Frames(*app, c.waitFrames);
        if (act == Act::TapClose) {
            engine::Node* top = TopWindow();
            engine::Node* button = top ? ShownButton(*top, c.closeButton) : nullptr;
            EXPECT_NE(button, nullptr) << c.name << ": no shown " << c.closeButton;
            if (button) {
                const engine::Vec2 at =
                    button->GetComponent<engine::ui::RectTransform>()->WorldRect().Center();
                app->headless()->input().Tap(app->headless()->frame(), at);
            }
        } else if (act == Act::Esc) {
            using engine::sdl::PlatformEvent;
            using engine::sdl::PlatformEventType;
            const int64_t f = app->headless()->frame();
            app->headless()->input().At(f, PlatformEvent::Key(PlatformEventType::KeyDown, SDLK_ESCAPE));
            app->headless()->input().At(f + 1, PlatformEvent::Key(PlatformEventType::KeyUp, SDLK_ESCAPE));
        }
        Frames(*app, kSettleFrames);
        return Outcome(*app);
    }

    fs::path dir_;
};

const std::vector<DialogCase>& Cases() {
    static const std::vector<DialogCase> cases{
        {"level", nullptr, "pausebtn"},
        {"pause", [](UIManager& m) { m.OpenWindow<UIGameSetting>()->Init(); }, "closeBtn"},
        {"more balls", [](UIManager& m) { m.OpenWindow<UIGameAddBall>()->Init(); }, "closeBtn"},
        {"more props", [](UIManager& m) { m.OpenWindow<UIGameAddProp>()->Init(E_PropType::Laser); },
         "closeBtn"},
        {"win", [](UIManager& m) { m.OpenWindow<UIGameWin>()->Init(nullptr); }, ""},
        {"fail", [](UIManager& m) { m.OpenWindow<UIGameFail>()->Init(); }, ""},
        {"advert wait", [](UIManager& m) { m.OpenWindow<UIAdLoadingTip>()->Init(); }, ""},
        // The offers' ways out show after 3 s, the reward's claim after 2 s.
        {"red packet offer",
         [](UIManager& m) {
             m.OpenWindow<UIRepackgeNew>()->Init(UIRepackgeNew::E_RBPopUpType::OpenRB, nullptr, nullptr);
         },
         "noBtn", 240},
        {"welcome gift", [](UIManager& m) { m.OpenWindow<UINewHandGift>()->Init(nullptr); }, "closeBtn", 240},
        {"reward", [](UIManager& m) { m.OpenWindow<UIGetRpNew>()->Init("1500", "0.3"); }, "getBtn", 180},
        {"notice", [](UIManager& m) { m.OpenWindow<UINotifyInform>()->Init("Withdrawals open on Monday."); },
         "btnClose"},
    };
    return cases;
}

TEST_F(BackKeyTest, EscDoesWhatTheTopDialogsCloseButtonDoes) {
    int run = 0;
    for (const DialogCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string untouched = Play(c, Act::Nothing, run++);
        const std::string esc = Play(c, Act::Esc, run++);
        if (*c.closeButton) {
            const std::string tapped = Play(c, Act::TapClose, run++);
            EXPECT_NE(tapped, untouched) << "the close button changes something";
            EXPECT_EQ(esc, tapped);
        } else {
            EXPECT_EQ(esc, untouched) << "no close button: Esc does nothing (and the game goes on)";
        }
    }
}

// Before an offer's "no" has shown, a tap cannot decline it; neither can Esc.
TEST_F(BackKeyTest, EscWaitsForADelayedCloseButton) {
    DialogCase early = Cases()[7];
    ASSERT_STREQ(early.closeButton, "noBtn");
    early.waitFrames = 30;
    const std::string untouched = Play(early, Act::Nothing, 0);
    EXPECT_EQ(Play(early, Act::Esc, 1), untouched);
    EXPECT_NE(untouched.find("UIRepackgeNew"), std::string::npos) << untouched;
}

// Every window says what Esc does on it, and a named close button is one of its buttons.
TEST_F(BackKeyTest, EveryWindowTemplateNamesItsCloseButton) {
    std::unique_ptr<AppRunner> app = StartGame(0);
    UIManager* m = UIManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->mTemplateList.size(), 10u);
    for (const WindowTemplate& t : m->mTemplateList) {
        SCOPED_TRACE(t.prefab);
        engine::Node* made = nullptr;
        {
            // Built hidden: its components do not wake, so the running game does not notice it.
            engine::World::BuildScope scope(app->world());
            made = app->world().prefabs().Instantiate(t.prefab, nullptr);
            ASSERT_NE(made, nullptr);
            made->SetActive(false);
        }
        if (made->GetComponent<UIGameMain>()) {
            EXPECT_EQ(made->GetComponent<BackKeyButton>(), nullptr) << "the in-game screen is no dialog";
        } else {
            const BackKeyButton* key = made->GetComponent<BackKeyButton>();
            ASSERT_NE(key, nullptr);
            if (!key->button.empty()) {
                EXPECT_NE(ShownButton(*made, key->button, true), nullptr) << key->button;
            }
        }
        engine::Destroy(made);
    }
}

} // namespace
