// The "Game" scene on the software surface: the level at the saved index starts by itself, the board and
// the in-game screen are drawn, a touch aims and shoots, and the dialogs of a level's end lead on.
// With BB_SCREENSHOT_DIR set the test leaves its frames there as PNG files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "board/BoardGrid.h"
#include "board/BoardManager.h"
#include "engine/input/Input.h"
#include "game/DataManager.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"
#include "game/NodeRecordCtrl.h"
#include "ui/FloatTips.h"
#include "ui/GameSceneHarness.h"
#include "ui/RedPacketDialogs.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UIGameWin.h"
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

TEST_F(GameSceneTest, TheMapButtonLeavesTheLevelAndItsFlowStartsAgain) {
    ASSERT_TRUE(h.ClickButton("pausebtn"));
    h.RunSeconds(0.5f);
    events.clear();
    ASSERT_TRUE(h.ClickButton("mapBtn"));
    EXPECT_EQ(Count("Game_Map"), 1);
    h.Step(2);
    EXPECT_EQ(Count("Game_Start"), 1) << "until there is a home screen the level starts again";
    ASSERT_TRUE(RunUntil(Idle));
    EXPECT_TRUE(UIManager::Instance()->IsWindowOpen<UIGameMain>());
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
                if ((found = GameSceneHarness::Find(*r, b)))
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
