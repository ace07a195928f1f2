// The in-game screen over a real board (without scene objects): the level start, the prop buttons and
// their counters, the swap and pause buttons, the star bar, the combo praise and the first levels' hints.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/BoardManager.h"
#include "board/Chess.h"
#include "board/NodeRecordCtrl.h"
#include "components/UISwitchChild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/DataManager.h"
#include "game/GameBoardHost.h"
#include "ui/ComboTip.h"
#include "ui/GuidePanels.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UiBurst.h"

using namespace uitest;

namespace {

// Every sound the screens ask for, in order.
class SoundLog : public ScreenServices {
public:
    // Keeps a reference to the test's own list, because the object itself is handed over to App
    // while the test goes on reading the sounds. The list must outlive it.
    explicit SoundLog(std::vector<std::string>& log) : log_(log) {}
    // Copies the name into the list, so the caller's string need not live on.
    void PlaySound(std::string_view clip) override { log_.emplace_back(clip); }

private:
    std::vector<std::string>& log_;
};

// Four lines of plain balls: enough to aim at, nothing falls by itself.
const std::string kMap = "aabbccddeeaabbccddeeaabbccddeeaabbccddee0000000000000000000000";

class GameMainTest : public ScreensTestWorld {
protected:
    void SetUp() override {
        ScreensTestWorld::SetUp();
        // Set after the base class's setup, so that this log is the one in use when the screens
        // ask for sounds.
        App::SetServices(std::make_unique<SoundLog>(sounds));
        App::SetBoard(nullptr);
        BoardLayout{}.ApplyTo(App::NodeRecordCtrl());
        // The 20 is the number of balls: the level start test reads it back from BallNumText.
        App::ConfigManager().SetCustomLevel(CSVLevelData{0, 20, kMap});
        realBoard = std::make_unique<BoardManager>(GameBoardHost::Instance(), pool);
        session->SetGameStatus(GameState::other);
    }
    void TearDown() override {
        // The board goes first, while what the base class set up and the pool it was built with
        // still exist.
        realBoard.reset();
        ScreensTestWorld::TearDown();
    }
    // Starts level `lv` as the level map's play button does, and waits until the player may act.
    UIGameMain* Start(int lv) {
        // mLv counts from zero: 4 is shown to the player as "Level 5".
        App::GameData().mLv = lv;
        GameEvents::Raise(QevEvents::GlobalEvents::Game_Start);
        RunUntilIdle();
        return manager->GetWindow<UIGameMain>(true);
    }
    // Steps until the player may act, at most 600 times, and takes no step if that is already so.
    // A failed ASSERT leaves just this helper, so a caller such as Start still runs on to its next
    // line.
    void RunUntilIdle() {
        for (int i = 0; i < 600 && !session->CanOperate(); ++i)
            Step();
        ASSERT_TRUE(session->CanOperate());
    }
    UIGameMain* Screen() { return manager->GetWindow<UIGameMain>(true); }
    engine::Node* Node(engine::NodeId id) { return world->Resolve(id); }
    // Index p counts from zero while the buttons are named from one: 0 is btn_1 (Bomb), 1 is btn_2
    // (Laser), 2 is Colouring and 3 is btn_4 (Flash). The switch stands at 1 when there is
    // something to use and at 0 when the prop has run out.
    int PropSwitch(int p) { return Node(Screen()->childPropArr[p])->GetComponent<UISwitchChild>()->index(); }
    std::string PropText(int p) {
        return Node(Screen()->txtPropArr[p])->GetComponent<engine::ui::Text>()->text;
    }
    // Adds up the plays of the effects under the prop buttons. Tests compare the sum before and
    // after a click, so earlier plays do not matter.
    int Bursts() {
        int n = 0;
        for (UiBurst* b : Node(Screen()->PropBtnTrans)->GetComponentsInChildren<UiBurst>(true))
            n += b->playCount;
        return n;
    }
    float PropBarAlpha() {
        return Node(Screen()->propBtnRoot)->GetComponent<engine::ui::CanvasGroup>()->alpha;
    }
    int LitStars() {
        engine::Node* stars = Node(Screen()->starRoot);
        int lit = 0;
        // The first child of a star is its lit picture, so an active one counts as a lit star.
        for (int i = 0; i < stars->childCount(); ++i)
            lit += stars->child(i)->child(0)->activeSelf() ? 1 : 0;
        return lit;
    }

    // Declared before the board, which is built with it: members are destroyed in reverse order,
    // so the pool outlives the board.
    ChessPool pool;
    std::unique_ptr<BoardManager> realBoard;
    std::vector<std::string> sounds;
};

TEST_F(GameMainTest, LevelStartShowsTheLevelAndResetsTheBars) {
    // Set before the level starts, so the start itself has to bring the 2 into the counter.
    App::DataManager().PropDirty(E_PropType::Bomb, 2, false);
    App::GameData().mLv = 4;
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Start);
    // Nothing is stepped between the event and these checks: the screen must be open and reset by
    // the time Raise returns.
    UIGameMain* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Count("Refresh_RBTopRoot(true)"), 1);
    EXPECT_EQ(TextIn(*screen->node(), "LvText"), "Level 5");
    EXPECT_EQ(TextIn(*screen->node(), "ScoreText"), "0");
    EXPECT_EQ(TextIn(*screen->node(), "BallNumText"), "20");
    EXPECT_EQ(Node(screen->imgStarPg)->GetComponent<engine::ui::Image>()->fillAmount(), 0.0f);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(PropBarAlpha(), 0.0f) << "the prop bar waits for the board";
    EXPECT_FALSE(Node(screen->exchangeBtnTrans)->activeSelf());
    EXPECT_FALSE(Node(screen->RandomBallBtn)->activeSelf());
    EXPECT_EQ(PropText(0), "2");
    EXPECT_EQ(PropSwitch(0), 1);
    EXPECT_EQ(PropText(1), "0");
    EXPECT_EQ(PropSwitch(1), 0);
    // The stored level is the zero-based number, not the 5 on the label.
    EXPECT_EQ(App::DataManager().preLv(), 4);
    RunUntilIdle();
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(PropBarAlpha(), 1.0f) << "shown once the launcher is filled";
    EXPECT_TRUE(Node(screen->exchangeBtnTrans)->activeSelf());
}

TEST_F(GameMainTest, PassingTheLevelFromTheScreenWinsIt) {
    UIGameMain* screen = Start(1);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(session->GameStatus(), GameState::idle);
    screen->PassLv();
    EXPECT_EQ(session->GameStatus(), GameState::win);
}

TEST_F(GameMainTest, APropButtonDoesNothingWhileABallIsOnItsWay) {
    App::DataManager().PropDirty(E_PropType::Bomb, 2, false);
    Start(5);
    RunSeconds(0.6f);
    // Puts the session in the state of a flying ball directly, without firing one.
    session->SetGameStatus(GameState::ballmove);
    // The level start may have logged sounds of its own. Cleared here, the log holds just what the
    // click causes.
    sounds.clear();
    const int bursts = Bursts();
    ASSERT_TRUE(ClickButton("btn_1"));
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Other);
    EXPECT_EQ(Bursts(), bursts) << "no effect";
    EXPECT_TRUE(sounds.empty()) << "no sound";
    EXPECT_FALSE(manager->IsWindowOpen<UIGameAddProp>());
}

TEST_F(GameMainTest, PressingTheArmedPropAgainDisarmsIt) {
    App::DataManager().PropDirty(E_PropType::Bomb, 2, false);
    Start(5);
    RunSeconds(0.6f);
    const int bursts = Bursts();
    ASSERT_TRUE(ClickButton("btn_1"));
    EXPECT_EQ(Bursts(), bursts + 1);
    // The log is not cleared in this test, so the count covers the level start too, which must not
    // log a "Click".
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Click"), 1);
    // Arming changes the ball in the launcher. The type and colour are read once the player may
    // act again.
    RunUntilIdle();
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Bomb);
    EXPECT_EQ(realBoard->ballNow()->color(), BallColor::bombprop);
    ASSERT_TRUE(ClickButton("btn_1"));
    RunUntilIdle();
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Other);
    // Disarming must also put a colour ball back in the launcher, not just reset the prop type.
    EXPECT_TRUE(realBoard->ballNow()->IsColorBall());
}

TEST_F(GameMainTest, OnThePropLevelEveryCounterIsEndlessAndNoOfferOpens) {
    Start(2);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(PropText(p), "∞") << p;
        EXPECT_EQ(PropSwitch(p), 1) << p;
    }
    RunSeconds(0.6f);
    // Ends the hint, which otherwise holds the prop buttons lifted out of their bar.
    GameEvents::Raise(QevEvents::GlobalEvents::ShowGuidePanel, false); // the prop hint
    // No Flash was given to the player, so on an ordinary level this click would open the offer.
    ASSERT_TRUE(ClickButton("btn_4"));
    EXPECT_FALSE(manager->IsWindowOpen<UIGameAddProp>());
    RunUntilIdle();
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Flash);
}

TEST_F(GameMainTest, AnEmptyPropOpensTheOfferAndTheWatchedVideoArmsIt) {
    Start(5);
    RunSeconds(0.6f);
    ASSERT_TRUE(ClickButton("btn_2"));
    ASSERT_TRUE(manager->IsWindowOpen<UIGameAddProp>());
    // Opening the offer arms nothing yet. That waits for the video.
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Other);
    // Gives the dialog time to open before its button is clicked.
    RunSeconds(0.4f);
    ASSERT_TRUE(ClickButton("advBtn"));
    EXPECT_EQ(PropText(1), "3");
    EXPECT_EQ(PropSwitch(1), 1);
    RunUntilIdle();
    EXPECT_EQ(App::GameData().usePropType, E_PropType::Laser);
    EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Laser), 3) << "arming does not spend it yet";
}

TEST_F(GameMainTest, SwapAndPauseButtons) {
    Start(5);
    RunSeconds(0.6f);
    // The balls themselves are remembered, not their colours: after the swap the same two objects
    // must have changed places.
    Chess* now = realBoard->ballNow();
    Chess* next = realBoard->ballNext();
    sounds.clear();
    ASSERT_TRUE(ClickButton("exchangeBtn"));
    // The whole log is compared, so a second sound, such as a click, would fail here.
    EXPECT_EQ(sounds, (std::vector<std::string>{"exchange"}));
    RunUntilIdle();
    EXPECT_EQ(realBoard->ballNow(), next);
    EXPECT_EQ(realBoard->ballNext(), now);
    ASSERT_TRUE(ClickButton("pausebtn"));
    EXPECT_TRUE(manager->IsWindowOpen<UIGameSetting>());
    EXPECT_TRUE(manager->GetWindow<UIGameSetting>(true)->isOpen());
}

TEST_F(GameMainTest, CountersFollowTheirEvents) {
    Start(5);
    // Writing the data alone is not enough: the event that follows makes the screen read it.
    App::GameData().mScore = 340;
    GameEvents::Raise(QevEvents::GlobalEvents::Data_Score_Dirty);
    App::GameData().mBallNum = 7;
    GameEvents::Raise(QevEvents::GlobalEvents::Refresh_BallNum);
    // The test raises no event for this one. The call, with true as its last argument, must update
    // the counter itself.
    App::DataManager().PropDirty(E_PropType::Colouring, 4, true);
    EXPECT_EQ(TextIn(*Screen()->node(), "ScoreText"), "340");
    EXPECT_EQ(TextIn(*Screen()->node(), "BallNumText"), "7");
    EXPECT_EQ(PropText(2), "4");
    // The index picks both the praise and its sound: 1 gives mIndex 1 and "combo_1".
    realBoard->mComboIndex = 1;
    GameEvents::Raise(QevEvents::GlobalEvents::UIComboTip);
    auto* combo = Node(Screen()->comboTip)->GetComponent<ComboTip>();
    EXPECT_TRUE(combo->shown());
    EXPECT_EQ(combo->mIndex, 1);
    EXPECT_EQ(sounds.back(), "combo_1");
    RunSeconds(1.5f);
    EXPECT_FALSE(combo->shown()) << "the praise goes by itself";
}

TEST_F(GameMainTest, AStarStageLightsItsStarsOnceAndTheBarFollowsTheProgress) {
    Start(5);
    App::GameData().mStarProgress = 0.6f;
    // The argument is the zero-based stage just reached, so 1 lights two stars. The bar takes its
    // value from mStarProgress instead.
    GameEvents::Raise(QevEvents::GlobalEvents::Data_StarProgress_Dirty, 1);
    EXPECT_EQ(LitStars(), 2);
    // The stars light at once, but the bar moves to its value over time and is read when it has
    // arrived.
    RunSeconds(0.6f);
    auto* bar = Node(Screen()->imgStarPg)->GetComponent<engine::ui::Image>();
    EXPECT_NEAR(bar->fillAmount(), 0.6f, 1e-4f);
    engine::Node* first = Node(Screen()->starRoot)->child(0)->child(0);
    ASSERT_EQ(first->localScale(), engine::Vec3::One());
    App::GameData().mStarProgress = 0.7f;
    // With -1 no new stage is reached: the bar moves on to 0.7 and the stars stay as they are.
    GameEvents::Raise(QevEvents::GlobalEvents::Data_StarProgress_Dirty, -1);
    EXPECT_EQ(LitStars(), 2);
    // Read before any step, when an entrance played again would have just begun.
    EXPECT_EQ(first->localScale(), engine::Vec3::One()) << "a lit star does not play its entrance again";
    RunSeconds(0.6f);
    EXPECT_NEAR(bar->fillAmount(), 0.7f, 1e-4f);
}

TEST_F(GameMainTest, TheFirstLevelRemindsThePlayerAfterEightIdleSeconds) {
    struct Case {
        int level;
        // Names which hint of the screen a case looks at. In screen->*c.hand the dot binds first,
        // so the case's member pointer is applied to the screen of that round.
        engine::NodeId UIGameMain::*hand;
        bool reminds;
    };
    for (Case c : {Case{0, &UIGameMain::m_ShootBallGuide, true},
                   Case{1, &UIGameMain::m_ShootRefringenceBallGuide, true},
                   Case{2, &UIGameMain::m_UsePropGuide, false}}) {
        UIGameMain* screen = Start(c.level);
        RunSeconds(0.2f);
        engine::Node* hand = Node(screen->*c.hand);
        ASSERT_TRUE(hand->activeSelf()) << "shown when the board settled, level " << c.level;
        GameEvents::Raise(QevEvents::GlobalEvents::ShowGuidePanel, false); // the player aimed
        // Starts the idle time from zero, so the checks below fall at 7.9 s and 8.2 s, on either
        // side of the eight seconds.
        App::ScreenFlags().LastShowGuideTime = 0;
        EXPECT_FALSE(hand->activeSelf()) << c.level;
        RunSeconds(7.9f);
        EXPECT_FALSE(hand->activeSelf()) << c.level;
        RunSeconds(0.3f);
        // The shooting hints of levels 0 and 1 come back. The prop hint of level 2 stays hidden
        // once dismissed.
        EXPECT_EQ(hand->activeSelf(), c.reminds) << c.level;
    }
}

// A level started again while the prop hint is up (no touch ended it) hides the hint and gives the
// buttons back to the prop bar rather than hiding them with it.
TEST_F(GameMainTest, ALevelStartedUnderThePropHintGivesTheButtonsBack) {
    UIGameMain* screen = Start(2);
    RunSeconds(0.2f);
    auto* guide = Node(screen->m_UsePropGuide)->GetComponent<UsePropGuide>();
    ASSERT_TRUE(guide->lifted());
    // Raised directly, with no ShowGuidePanel event before it, so the level start itself has to
    // end the hint.
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Start);
    EXPECT_FALSE(guide->node()->activeSelf());
    EXPECT_FALSE(guide->lifted());
    // The parent is checked as well as the visibility, since buttons left under the hidden hint
    // would vanish with it.
    EXPECT_EQ(Node(screen->PropBtnTrans)->parent(), Node(screen->propBtnRoot));
    EXPECT_TRUE(Node(screen->PropBtnTrans)->activeInHierarchy());
    EXPECT_EQ(Node(screen->PropBtnTrans)->localPosition(), engine::Vec3{}) << "at its place in the bar";
}

TEST_F(GameMainTest, LeavingForTheMapClosesTheScreen) {
    Start(5);
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Map);
    // Checked without a step: the screen must close within the event.
    EXPECT_FALSE(manager->IsWindowOpen<UIGameMain>());
}

} // namespace
