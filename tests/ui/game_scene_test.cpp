// The "Game" scene on the software surface: the level at the saved index starts by itself, the board and
// the in-game screen are drawn, a touch aims and shoots, and the dialogs of a level's end lead on.
// With BB_SCREENSHOT_DIR set the test leaves its frames there as PNG files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board/BoardGrid.h"
#include "board/BoardManager.h"
#include "board/NodeRecordCtrl.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSetup.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "ui/FloatTips.h"
#include "ui/GameSceneHarness.h"
#include "ui/GuidePanels.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UIGameWin.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"

using namespace uitest;

namespace {

bool Idle() {
    return GameManager::Instance() && GameManager::Instance()->CanOperate();
}

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.platform->ok());
        GameEvents::SetRaiseObserver(
            [this](std::string_view n, const std::string&) { events.emplace_back(n); });
        h.Load();
        h.RunSeconds(1.0f);
        // With cash rewards on (the offline service says so) the welcome gift greets the player; its
        // close button shows after 3 s.
        ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UINewHandGift>());
        h.Shot("gift");
        h.RunSeconds(3.5f);
        ASSERT_TRUE(h.ClickButton("closeBtn"));
        h.RunSeconds(0.5f);
    }
    void TearDown() override { GameEvents::SetRaiseObserver(nullptr); }
    int Count(std::string_view e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
    bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !done(); ++i)
            h.Step();
        return done();
    }

    GameSceneHarness h;
    std::vector<std::string> events;
};

TEST_F(GameSceneTest, TheSavedLevelStartsWithItsHintAndThePlayerMayAim) {
    h.Shot("portrait");
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UINewHandGift>());
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameMain>());
    EXPECT_EQ(Count("ShowGuidePanel"), 1) << "the first level's hint";
    BoardManager* board = BoardManager::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_GT(board->RemanentBallNum(), 0);
    ASSERT_NE(board->ballNow(), nullptr);
    // The launcher sits on the screen's launcher mark.
    const UIGameMain* screen = UIManager::Instance()->GetWindow<UIGameMain>(true);
    const engine::Vec2 mark = screen->MarkPosition(screen->paokouTrans).xy();
    const engine::Vec2 launcher = h.camera.WorldToScreenPoint(App::NodeRecordCtrl().paokouGamePos).xy();
    EXPECT_NEAR(mark.x, launcher.x, 1.0f);
    EXPECT_NEAR(mark.y, launcher.y, 1.0f);
    // And it is drawn there: the ball in its breech is not the sea beside it.
    const engine::Color ball = h.PixelAt(mark);
    const engine::Color sea = h.PixelAt(mark + engine::Vec2{-420, 160});
    EXPECT_GT(std::abs(ball.r - sea.r) + std::abs(ball.g - sea.g) + std::abs(ball.b - sea.b), 0.3f);
}

TEST_F(GameSceneTest, ATouchAboveTheLauncherShootsABall) {
    const int before = App::GameData().ballNum();
    // Aim up and a little left, hold for a few frames so the dots show, then release.
    const engine::Vec2 at{420, 1100};
    engine::Input::ScriptPointer(0, engine::PointerEvent::Down, at);
    engine::Input::ScriptPointer(1, engine::PointerEvent::Move, at + engine::Vec2{-30, 40});
    h.Step(8);
    h.Shot("aim");
    engine::Input::ScriptPointer(0, engine::PointerEvent::Up, at + engine::Vec2{-30, 40});
    h.Step(1);
    EXPECT_FALSE(Idle()) << "the ball flies";
    ASSERT_TRUE(RunUntil(Idle));
    EXPECT_EQ(App::GameData().ballNum(), before - 1);
    h.Shot("after_shot");
}

TEST_F(GameSceneTest, PauseAndTheBackKeyOpenAndCloseTheSettings) {
    ASSERT_TRUE(h.ClickButton("pausebtn"));
    h.RunSeconds(0.5f);
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
    h.Shot("pause");
    EXPECT_TRUE(ui::OnGameBackKey()); // closes it
    h.RunSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
    EXPECT_TRUE(ui::OnGameBackKey()); // opens it
    h.RunSeconds(0.5f);
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
    ASSERT_TRUE(h.ClickButton("continueBtn"));
    h.RunSeconds(0.5f);
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
}

TEST_F(GameSceneTest, AWonLevelOffersTheRedPacketThenTheWinDialogThenTheNextLevel) {
    App::GameData().mStarProgress = 1.0f;
    GameManager::Instance()->SetGameStatus(GameState::win);
    h.RunSeconds(1.2f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIRepackgeNew>()) << "cash rewards on: the offer first";
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UIGameWin>());
    h.Shot("redpacket_offer");
    h.RunSeconds(4.2f);
    ASSERT_TRUE(h.ClickButton("noBtn"));
    h.RunSeconds(2.5f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameWin>());
    EXPECT_EQ(UIManager::Instance()->GetWindow<UIGameWin>(true)->ShownStars(), 3);
    h.Shot("win");
    events.clear();
    ASSERT_TRUE(h.ClickButton("nextBtn"));
    EXPECT_EQ(Count("Game_Start"), 1);
    ASSERT_TRUE(RunUntil(Idle));
    EXPECT_EQ(App::GameData().lv(), 1);
    EXPECT_EQ(App::DataManager().Lv(), 1) << "the passed level is saved";
}

TEST_F(GameSceneTest, ALostLevelShowsTheFailDialogAndRetryStartsItAgain) {
    GameManager::Instance()->SetGameStatus(GameState::gameover);
    h.RunSeconds(1.6f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameFail>());
    h.Shot("fail");
    events.clear();
    ASSERT_TRUE(h.ClickButton("againBtn"));
    EXPECT_EQ(Count("Game_Start"), 1);
    ASSERT_TRUE(RunUntil(Idle));
    EXPECT_EQ(App::GameData().lv(), 0);
}

TEST_F(GameSceneTest, TheMapButtonLeavesTheLevelForTheHomeMap) {
    ASSERT_TRUE(h.ClickButton("pausebtn"));
    h.RunSeconds(0.5f);
    events.clear();
    ASSERT_TRUE(h.ClickButton("mapBtn"));
    EXPECT_EQ(Count("Game_Map"), 1);
    h.RunSeconds(1.0f);
    EXPECT_EQ(Count("Game_Start"), 0) << "the level does not start again by itself";
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIMain>());
    EXPECT_FALSE(UIManager::Instance()->IsWindowOpen<UIGameMain>());
    EXPECT_FALSE(GameManager::Instance()->InGameUI());
}

TEST(GameSceneShapes, WideAndTallScreensKeepTheBoardAndTheScreenInStep) {
    struct Case {
        const char* name;
        engine::Size2i canvas, surface;
        float orthoSize; // half the view's height in board units: 100 canvas units to one
    };
    for (Case c :
         {Case{"landscape", {1920, 1080}, {960, 540}, 9.6f}, Case{"tablet", {1536, 2048}, {576, 768}, 9.6f},
          Case{"tall", {1080, 2340}, {450, 975}, 11.7f}}) {
        GameSceneHarness h(c.canvas, c.surface);
        ASSERT_TRUE(h.platform->ok());
        h.Load();
        h.RunSeconds(4.5f);
        ASSERT_TRUE(h.ClickButton("closeBtn")) << c.name;
        h.RunSeconds(1.0f);
        h.Shot(c.name);
        ASSERT_TRUE(Idle()) << c.name;
        EXPECT_NEAR(h.camera.orthographicSize(), c.orthoSize, 1e-3f) << c.name;
        EXPECT_NEAR(App::NodeRecordCtrl().paokouGamePos.x, 0.0f, 1e-3f) << c.name;
        // The launcher still sits on its mark.
        const UIGameMain* screen = UIManager::Instance()->GetWindow<UIGameMain>(true);
        const engine::Vec2 mark = screen->MarkPosition(screen->paokouTrans).xy();
        const engine::Vec2 launcher = h.camera.WorldToScreenPoint(App::NodeRecordCtrl().paokouGamePos).xy();
        EXPECT_NEAR((mark - launcher).Length(), 0.0f, 1.0f) << c.name;
    }
}

// The pictures are painted at the size the window draws them: the balls on the board are copied texel for
// texel (within a pixel), which keeps their painted smooth edges, at small, default and large sizes.
TEST(GameSceneShapes, BallsAreDrawnAtTheSizeTheyArePainted) {
    for (engine::Size2i surface : {engine::Size2i{360, 640}, {540, 960}, {1440, 2560}}) {
        SCOPED_TRACE(surface.w);
        GameSceneHarness h({1080, 1920}, surface);
        ASSERT_TRUE(h.platform->ok());
        h.Load();
        h.RunSeconds(1.0f);
        const engine::Sprite red = UiArt::Get("ball_red");
        ASSERT_TRUE(red.valid());
        const engine::Size2i texels = h.platform->renderer().TextureSize(red.texture);
        const float fit = static_cast<float>(surface.w) / 1080.0f;
        int balls = 0, atSize = 0;
        for (const engine::DrawItem& item : h.drawList.items()) {
            if (item.kind != engine::DrawKind::Quad || h.drawList.quad(item).texture != red.texture)
                continue;
            const engine::Quad& q = h.drawList.quad(item);
            ++balls;
            const float w = std::abs(q.size.x * q.scale.x) * fit, hgt = std::abs(q.size.y * q.scale.y) * fit;
            atSize += std::abs(w - texels.w) < 1.0f && std::abs(hgt - texels.h) < 1.0f ? 1 : 0;
        }
        EXPECT_GE(balls, 10);
        EXPECT_GE(atSize, balls - 2) << "all but the launcher's and the next ball";
        EXPECT_NEAR(texels.w, 88.0f * fit, 1.0f) << "one cell, 88 canvas pixels";
    }
}

TEST(GameSceneShapes, ADialogDimsTheBarsOfAWideWindowToo) {
    GameSceneHarness h({1080, 1920}, {1280, 720});
    ASSERT_TRUE(h.platform->ok());
    h.Load();
    h.RunSeconds(1.0f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UINewHandGift>());
    const auto light = [&](int x, int y) {
        const engine::Color c = h.OutputPixelAt(x, y);
        return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    };
    // A bar point on each side, and a point of the column (the sea beside the dialogs).
    const int points[3][2] = {{60, 300}, {1220, 500}, {460, 450}};
    float gift[3], none[3], paused[3];
    for (int i = 0; i < 3; ++i)
        gift[i] = light(points[i][0], points[i][1]);
    h.Shot("wide_gift");
    h.RunSeconds(3.5f);
    ASSERT_TRUE(h.ClickButton("closeBtn"));
    h.RunSeconds(1.0f);
    for (int i = 0; i < 3; ++i)
        none[i] = light(points[i][0], points[i][1]);
    h.Shot("wide_board");
    ASSERT_TRUE(h.ClickButton("pausebtn"));
    h.RunSeconds(1.0f);
    ASSERT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameSetting>());
    for (int i = 0; i < 3; ++i)
        paused[i] = light(points[i][0], points[i][1]);
    h.Shot("wide_paused");
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(gift[i], none[i] * 0.7f) << "point " << i << " under the welcome gift";
        EXPECT_LT(paused[i], none[i] * 0.7f) << "point " << i << " under the pause dialog";
    }
    // The bars darken as much as the column does.
    EXPECT_NEAR(paused[0] / none[0], paused[2] / none[2], 0.15f);
}

TEST_F(GameSceneTest, EveryDialogShowsItsButtonsOverTheBoard) {
    UIManager* m = UIManager::Instance();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<const char*> buttons; // the last one closes it
        std::function<bool()> isOpen;
    };
    const std::vector<Case> cases{
        {"dlg_addball",
         [m] { m->OpenWindow<UIGameAddBall>()->Init(); },
         {"noneedBtn", "closeBtn", "advBtn"},
         [m] { return m->IsWindowOpen<UIGameAddBall>(); }},
        {"dlg_addprop",
         [m] { m->OpenWindow<UIGameAddProp>()->Init(E_PropType::Laser); },
         {"advBtn", "noneedBtn", "closeBtn"},
         [m] { return m->IsWindowOpen<UIGameAddProp>(); }},
        {"dlg_fail",
         [m] { m->OpenWindow<UIGameFail>()->Init(); },
         {"mapBtn", "againBtn"},
         [m] { return m->IsWindowOpen<UIGameFail>(); }},
        {"dlg_setting",
         [m] { m->OpenWindow<UIGameSetting>()->Init(); },
         {"scMusic", "scSound", "scShake", "mapBtn", "continueBtn", "closeBtn"},
         [m] { return m->IsWindowOpen<UIGameSetting>(); }},
        {"dlg_reward",
         [m] { m->OpenWindow<UIGetRpNew>()->Init("1500", "0.3"); },
         {"doubleBtn", "getBtn"},
         [m] { return m->IsWindowOpen<UIGetRpNew>(); }},
        {"dlg_notice",
         [m] { m->OpenWindow<UINotifyInform>()->Init("Withdrawals open on Monday."); },
         {"btnClose"},
         [m] { return m->IsWindowOpen<UINotifyInform>(); }},
    };
    for (const Case& c : cases) {
        c.open();
        h.RunSeconds(3.2f); // a reward can be claimed 3 s after it shows
        h.Shot(c.name);
        for (const char* b : c.buttons) {
            engine::Node* found = nullptr;
            for (engine::Node* r : h.world->Roots()) {
                if ((found = FindPressable(*r, b)))
                    break;
            }
            EXPECT_NE(found, nullptr) << c.name << " " << b;
        }
        // Each closes through a button of its own.
        ASSERT_TRUE(h.ClickButton(c.buttons.back())) << c.name;
        h.RunSeconds(0.6f);
        EXPECT_FALSE(c.isOpen()) << c.name;
    }
}

TEST_F(GameSceneTest, PraiseAndFloatingTextsShowOverTheBoard) {
    BoardManager* board = BoardManager::Instance();
    board->mComboIndex = 2;
    GameEvents::Raise(QevEvents::GlobalEvents::UIComboTip);
    App::Services().ShowMsg("Not enough props");
    App::Services().ShowBallStr("+30", board->CellCentre(BoardGrid::ParseKey("2_5")));
    App::Services().ShowBallTip("120", {0, 2.0f, 0});
    h.RunSeconds(0.25f);
    h.Shot("tips");
    EXPECT_EQ(TipPools::I()->shownCount(), 3);
    h.RunSeconds(2.5f);
    EXPECT_EQ(TipPools::I()->shownCount(), 0);
}

} // namespace

// The third level (index 2) teaches the props: its hint dims the screen and lifts the prop buttons above
// the dimmer, with the hand on them. The buttons must be seen and pressable during the hint and after it,
// through shots, a retry and a restart of the game.
class PropLevelTest : public ::testing::Test {
protected:
    static constexpr int kPropLevel = 2;

    // Starts the game as a player who has reached the prop level; `prefs` is what an earlier run saved.
    std::unique_ptr<GameSceneHarness> StartGame(std::shared_ptr<engine::IPreferenceStore> prefs = nullptr) {
        auto h = std::make_unique<GameSceneHarness>(engine::Size2i{1080, 1920}, engine::Size2i{540, 960},
                                                    std::move(prefs));
        if (!engine::PlayerPrefs::HasKey("GAMEDataSave"))
            engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":2,"isFirstGame":false})");
        h->Load();
        RunUntil(*h, Idle);
        h->RunSeconds(0.6f); // the prop bar's entrance
        return h;
    }
    UIGameMain* Screen() const { return UIManager::Instance()->GetWindow<UIGameMain>(true); }
    engine::Node* GuideNode(GameSceneHarness& h) const { return h.world->Resolve(Screen()->m_UsePropGuide); }
    engine::Rect RectOf(GameSceneHarness& h, engine::Node* n) const {
        engine::ui::LayoutUi(*h.world);
        return n->GetComponent<engine::ui::RectTransform>()->WorldRect();
    }
    static bool Overlap(engine::Rect a, engine::Rect b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // Every prop button is drawn whole on the screen, opaque, where the shown prop bar puts it.
    void ExpectButtonsShown(GameSceneHarness& h, const std::string& when) {
        SCOPED_TRACE(when);
        UIGameMain* screen = Screen();
        engine::Node* buttons = h.world->Resolve(screen->PropBtnTrans);
        ASSERT_TRUE(buttons->activeInHierarchy());
        EXPECT_FLOAT_EQ(engine::ui::GroupStateOf(*buttons).alpha, 1.0f);
        const engine::Vec2 shownMark = screen->MarkPosition(screen->propBtnMovePos[0]).xy();
        EXPECT_NEAR((buttons->position().xy() - shownMark).Length(), 0.0f, 1.0f);
        for (int p = 1; p <= 4; ++p) {
            engine::Node* b = buttons->Find("btn_" + std::to_string(p));
            ASSERT_NE(b, nullptr);
            const engine::Rect r = RectOf(h, b);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1080 && r.y + r.h <= 1920)
                << "btn_" << p << " at " << r.x << "," << r.y;
        }
    }
    // Pressing a prop button arms its prop; pressing it again disarms it.
    void ExpectButtonsPressable(GameSceneHarness& h, const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(RunUntil(h, Idle));
        ASSERT_TRUE(h.ClickButton("btn_2"));
        ASSERT_TRUE(RunUntil(h, Idle));
        EXPECT_EQ(App::GameData().usePropType, E_PropType::Laser);
        ASSERT_TRUE(h.ClickButton("btn_2"));
        ASSERT_TRUE(RunUntil(h, Idle));
        EXPECT_EQ(App::GameData().usePropType, E_PropType::Other);
    }
    // The hint is up: the buttons sit above its dimmer, at their place, and the hand is on one of them.
    void ExpectHintOverButtons(GameSceneHarness& h, const std::string& when) {
        SCOPED_TRACE(when);
        engine::Node* guide = GuideNode(h);
        ASSERT_TRUE(guide->activeInHierarchy());
        engine::Node* buttons = h.world->Resolve(Screen()->PropBtnTrans);
        EXPECT_TRUE(guide->GetComponent<UsePropGuide>()->lifted());
        EXPECT_GT(buttons->parent()->siblingIndex(), guide->Find("Dark")->siblingIndex())
            << "above the dimmer";
        ExpectButtonsShown(h, when);
        const engine::Rect hand = RectOf(h, guide->Find("Hand"));
        bool onAButton = false;
        for (int p = 1; p <= 4; ++p)
            onAButton = onAButton || Overlap(hand, RectOf(h, buttons->Find("btn_" + std::to_string(p))));
        EXPECT_TRUE(onAButton) << "hand at " << hand.x << "," << hand.y;
    }
    static bool RunUntil(GameSceneHarness& h, const std::function<bool()>& done, float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !done(); ++i)
            h.Step();
        return done();
    }
    // One aimed shot up the middle, played out until the launcher is filled again.
    void Shoot(GameSceneHarness& h) {
        ASSERT_TRUE(RunUntil(h, Idle));
        engine::Input::ScriptTap({540, 1300});
        h.Step(2);
        ASSERT_TRUE(RunUntil(h, Idle));
    }
};

TEST_F(PropLevelTest, TheHintLiftsThePropButtonsAndTheyStayThroughShotsRetryAndRestart) {
    auto h = StartGame();
    ASSERT_EQ(App::GameData().lv(), kPropLevel);
    ASSERT_TRUE(Idle());
    ExpectHintOverButtons(*h, "hint on the first start, under the welcome gift");
    h->Shot("prop_hint");
    // Closing the gift is the first touch: it ends the hint.
    h->RunSeconds(3.5f);
    ASSERT_TRUE(h->ClickButton("closeBtn"));
    h->RunSeconds(0.6f);
    EXPECT_FALSE(GuideNode(*h)->activeSelf());
    ExpectButtonsShown(*h, "after the hint");
    ExpectButtonsPressable(*h, "after the hint");
    Shoot(*h);
    Shoot(*h);
    h->RunSeconds(0.6f);
    ExpectButtonsShown(*h, "after two shots");
    h->Shot("prop_after_shots");

    // Lose the level and retry: the hint comes again, and a press on a lifted button works at once.
    GameManager::Instance()->SetGameStatus(GameState::gameover);
    h->RunSeconds(1.6f);
    ASSERT_TRUE(h->ClickButton("againBtn"));
    ASSERT_TRUE(RunUntil(*h, Idle));
    h->RunSeconds(0.6f);
    ExpectHintOverButtons(*h, "hint after retry");
    h->Shot("prop_hint_retry");
    ASSERT_TRUE(h->ClickButton("btn_1"));
    ASSERT_TRUE(RunUntil(*h, Idle));
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Bomb) << "the press on the lifted button arms it";
    EXPECT_FALSE(GuideNode(*h)->activeSelf());
    ExpectButtonsShown(*h, "after retry");
    ASSERT_TRUE(h->ClickButton("btn_1"));
    ExpectButtonsPressable(*h, "after retry");

    // Quit and start the game again on what it saved.
    App::DataManager().Save();
    std::shared_ptr<engine::IPreferenceStore> saved = engine::PlayerPrefs::Store();
    h.reset();
    h = StartGame(saved);
    ASSERT_EQ(App::GameData().lv(), kPropLevel);
    ExpectHintOverButtons(*h, "hint after a restart");
    h->RunSeconds(3.5f);
    ASSERT_TRUE(h->ClickButton("closeBtn"));
    h->RunSeconds(0.6f);
    ExpectButtonsShown(*h, "after a restart");
    ExpectButtonsPressable(*h, "after a restart");
}
