// The result and continue dialogs: their texts, their buttons pressed by name through the event system,
// and what the game does afterwards (events, game state, balls, props, saved data).
#include <gtest/gtest.h>

#include "components/UIPopAnimate.h"
#include "game/DataManager.h"
#include "ui/ItemVideo.h"
#include "ui/ScreensTestWorld.h"
#include "ui/UIGameAddBall.h"
#include "ui/UIGameAddProp.h"
#include "ui/UIGameFail.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameWin.h"
#include "ui/UiBurst.h"

using namespace uitest;

namespace {

// Exercises the win, fail, refill and prop dialogs. They are opened through the services, the
// window manager or a change of game state, then their buttons are pressed by name and the raised
// events, stored counts and open windows are checked. Dialogs appear after a delay and take time
// to leave, so the seconds run between steps are part of each check. The board's waiting flag
// decides whether a watched refill video pays. The last test needs no fixture and checks the
// payment rule alone.
class ResultDialogs : public ScreensTestWorld {
protected:
    // The progress is stored before the dialog opens because the stars are worked out from it; 30
    // percent becomes 0.3. The close callback counts in winCloses, which belongs to the fixture
    // and must outlive the dialog's use of it.
    UIGameWin* OpenWin(int starsProgressPercent) {
        App::GameData().mStarProgress = static_cast<float>(starsProgressPercent) / 100.0f;
        App::Services().OpenGameWin([this] { ++winCloses; });
        return manager->GetWindow<UIGameWin>(true);
    }
    // Adds up the play counts of the bursts under the star root, each child of which must carry a
    // UiBurst. The counts keep growing while the dialog is reused, so a test compares them with a
    // sum taken earlier.
    int Bursts(UIGameWin& win) {
        engine::Node* root = world->Resolve(win.starpsRoot);
        int played = 0;
        for (int i = 0; i < root->childCount(); ++i)
            played += root->child(i)->GetComponent<UiBurst>()->playCount;
        return played;
    }
    int winCloses = 0;
};

TEST_F(ResultDialogs, WinShowsTheLevelJustPassedAndItsScore) {
    App::GameData().mLv = 5; // the win already moved on from level index 4
    App::GameData().mScore = 1230;
    UIGameWin* win = OpenWin(100);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(TextIn(*win->node(), "LvText"), "Level 5");
    EXPECT_EQ(TextIn(*win->node(), "ScoreText"), " 1230");
    EXPECT_EQ(win->ShownStars(), 0);
}

TEST_F(ResultDialogs, WinBringsTheEarnedStarsInOneByOneWithTheirBursts) {
    struct Case {
        int progress;
        int stars;
    };
    // The same dialog serves all three rounds, going from one star to three, so each opening must
    // also hide the stars of the round before.
    for (Case c : {Case{30, 1}, Case{50, 2}, Case{100, 3}}) {
        UIGameWin* win = OpenWin(c.progress);
        const int before = Bursts(*win);
        // Brackets the first star: none at 0.45 s, one at 0.55 s. The 3 s run afterwards leaves
        // time for the remaining stars and their bursts.
        RunSeconds(0.45f);
        EXPECT_EQ(win->ShownStars(), 0) << c.progress;
        RunSeconds(0.1f); // the first star comes 0.5 s after the dialog
        EXPECT_EQ(win->ShownStars(), 1) << c.progress;
        EXPECT_EQ(Bursts(*win), before) << "its burst follows the entrance";
        RunSeconds(3);
        EXPECT_EQ(win->ShownStars(), c.stars) << c.progress;
        EXPECT_EQ(Bursts(*win) - before, c.stars) << c.progress;
        win->Close();
        // Lets the dialog finish leaving before the next round opens it again.
        RunSeconds(0.5f);
    }
}

TEST_F(ResultDialogs, NextStartsTheFollowingLevelAndMapLeavesThenTheDialogCloses) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (Case c : {Case{"nextBtn", "Game_Start"}, Case{"mapBtn", "Game_Map"}}) {
        winCloses = 0;
        session->SetGameStatus(GameState::start);
        UIGameWin* win = OpenWin(50);
        RunSeconds(0.5f);
        // Drops whatever the opening raised, so the counts below belong to the button press alone.
        ClearEvents();
        ASSERT_TRUE(ClickButton(c.button)) << c.button;
        EXPECT_EQ(Count(c.event), 1) << c.button;
        EXPECT_EQ(winCloses, 1) << "the on-close action runs once";
        RunSeconds(0.5f);
        EXPECT_FALSE(win->node()->activeSelf()) << "popped out and hidden, kept for the next time";
        EXPECT_FALSE(manager->IsWindowOpen<UIGameWin>());
    }
    // Opening returns the very object the lookup finds, so state left in a closed win dialog is
    // carried into its next showing.
    EXPECT_EQ(manager->OpenWindow<UIGameWin>(), manager->GetWindow<UIGameWin>(true));
}

TEST_F(ResultDialogs, WinRecordsTheStarsAgainWhenTheScoreChangesAfterTheWin) {
    App::GameData().mLv = 3;
    App::GameData().mAllBallNum = 40;
    session->SetGameStatus(GameState::idle);
    App::GameData().mStarProgress = 1.0f;
    session->SetGameStatus(GameState::win); // records level index 3 with 3 stars, moves to 4
    EXPECT_EQ(App::DataManager().GetStarByLv(3), 3);
    RunSeconds(1.1f); // the win dialog opens 1 s later
    ASSERT_TRUE(manager->IsWindowOpen<UIGameWin>());
    EXPECT_EQ(TextIn(*manager->GetWindow<UIGameWin>(true)->node(), "LvText"), "Level 4");
    App::GameData().mScore = 777;
    // With the dialog open, this event rewrites the score and records the result again. The level
    // must stay at 4, or every late score change would skip a level.
    GameEvents::Raise(QevEvents::GlobalEvents::Data_Score_Dirty);
    EXPECT_EQ(TextIn(*manager->GetWindow<UIGameWin>(true)->node(), "ScoreText"), " 777");
    EXPECT_EQ(App::GameData().lv(), 4) << "recording again does not move the level on";
}

TEST_F(ResultDialogs, FailShowsTheLevelLostAndRetriesOrLeaves) {
    App::GameData().mLv = 4;
    session->SetGameStatus(GameState::gameover);
    // Brackets the delay of the fail dialog: closed at 0.9 s, open at 0.9 + 0.2 = 1.1 s.
    RunSeconds(0.9f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameFail>());
    RunSeconds(0.2f);
    ASSERT_TRUE(manager->IsWindowOpen<UIGameFail>());
    UIGameFail* fail = manager->GetWindow<UIGameFail>(true);
    // A loss leaves the level index alone, so index 4 is shown as 4 + 1 = 5. The win dialog shows
    // the stored value as it is, because a win has already moved it on.
    EXPECT_EQ(TextIn(*fail->node(), "LvText"), "Level 5");
    ClearEvents();
    ASSERT_TRUE(ClickButton("mapBtn"));
    EXPECT_EQ(Count("Game_Map"), 1);
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameFail>());
}

TEST_F(ResultDialogs, TwoTapsOnRetryWithinASecondStartTheLevelOnce) {
    UIGameFail* fail = manager->OpenWindow<UIGameFail>();
    fail->Init();
    RunSeconds(0.4f);
    ClearEvents();
    ASSERT_TRUE(ClickButton("againBtn"));
    // Showing the dialog again must not lift the lock set by the first press. The lock also covers
    // both buttons, so the map press below is ignored as well.
    fail->Init(); // shown again at once, as a fast second dialog would be
    ASSERT_TRUE(ClickButton("againBtn"));
    ASSERT_TRUE(ClickButton("mapBtn"));
    EXPECT_EQ(Count("Game_Start"), 1);
    EXPECT_EQ(Count("Game_Map"), 0);
    // Together with the 0.4 s below, the next press comes about 1.4 s after the one that counted,
    // beyond the one-second lock.
    RunSeconds(1.0f);
    fail->Init();
    RunSeconds(0.4f);
    ASSERT_TRUE(ClickButton("againBtn"));
    EXPECT_EQ(Count("Game_Start"), 2) << "a second later the buttons work again";
}

TEST_F(ResultDialogs, RefillOfferTextsCountTheRefillsOfTheLevel) {
    // The field holds the refills left, not those used: with 1 left out of 3, the text reports 3 -
    // 1 = 2 used.
    App::GameData().mBadv_addball_num = 1; // the third offer of the level
    App::Services().OpenAddBallOffer();
    UIGameAddBall* offer = manager->GetWindow<UIGameAddBall>(true);
    EXPECT_EQ(TextIn(*offer->node(), "advText_1"), "Extra balls used: 2/3");
    EXPECT_EQ(TextIn(*offer->node(), "advText_2"), "1 left in this level");
    EXPECT_EQ(TextIn(*offer->node(), "addBallNum"), "+5");
}

TEST_F(ResultDialogs, AnOpenOfferWritesItsTextsAgainWhenTheLanguageChanges) {
    App::GameData().mBadv_addball_num = 1;
    App::Services().OpenAddBallOffer();
    UIGameAddBall* refill = manager->GetWindow<UIGameAddBall>(true);
    UIGameAddProp* prop = manager->OpenWindow<UIGameAddProp>();
    prop->Init(E_PropType::Bomb);
    // Changing the field raises no event, so the refill dialog keeps its old text until the
    // language event makes it read the value again.
    App::GameData().mBadv_addball_num = 2;
    // Overwritten by hand because the prop text would otherwise read the same before and after,
    // and the check could not tell a rewrite from no rewrite.
    prop->node()->FindRecursive("advText_1")->GetComponent<engine::ui::Text>()->text = "stale";
    QevEvents::GlobalEvent::Dispatcher(QevEvents::GlobalEvents::Refresh_Language);
    EXPECT_EQ(TextIn(*refill->node(), "advText_2"), "2 left in this level");
    EXPECT_EQ(TextIn(*prop->node(), "advText_1"), "Watch a video to get 3");
}

TEST_F(ResultDialogs, DecliningTheRefillLosesTheLevelAndTheFailDialogFollows) {
    for (const char* button : {"noneedBtn", "closeBtn"}) {
        // The previous round ended in gameover, so the state is brought back into play before the
        // next button is tried.
        session->SetGameStatus(GameState::start);
        session->SetGameStatus(GameState::ballmove);
        App::Services().OpenAddBallOffer();
        RunSeconds(0.4f);
        ASSERT_TRUE(ClickButton(button)) << button;
        EXPECT_EQ(session->GameStatus(), GameState::gameover) << button;
        RunSeconds(0.5f);
        EXPECT_FALSE(manager->IsWindowOpen<UIGameAddBall>()) << button;
        // The fail dialog must not appear while the refill offer is leaving: it is absent 0.5 s
        // after the press and open at 0.5 + 0.6 = 1.1 s.
        EXPECT_FALSE(manager->IsWindowOpen<UIGameFail>()) << button;
        RunSeconds(0.6f);
        EXPECT_TRUE(manager->IsWindowOpen<UIGameFail>()) << button;
        manager->GetWindow<UIGameFail>(false);
    }
}

TEST_F(ResultDialogs, AWatchedRefillVideoGivesFiveBallsAndPlayGoesOn) {
    GameData& d = App::GameData();
    d.mBallNum = 0;
    d.mBadv_addball_num = 3;
    // The reward depends on this flag. With it set, one video turns 0 balls into 5, takes the
    // refills left from 3 to 2 and tells the board once to continue.
    board.waiting = true;
    App::Services().OpenAddBallOffer();
    RunSeconds(0.4f);
    ClearEvents();
    ASSERT_TRUE(ClickButton("advBtn"));
    EXPECT_EQ(d.mBallNum, 5);
    EXPECT_EQ(d.mBadv_addball_num, 2);
    EXPECT_EQ(board.continues, 1);
    EXPECT_EQ(Count("Refresh_BallNum"), 1);
    RunSeconds(0.5f);
    EXPECT_FALSE(manager->IsWindowOpen<UIGameAddBall>());
}

// The press itself is accepted; only the reward is dropped, so the ball count stays at 0 and the
// board is not told to continue.
TEST_F(ResultDialogs, ARefillVideoAnsweredOutsideItsWaitGivesNothing) {
    GameData& d = App::GameData();
    d.mBallNum = 0;
    board.waiting = false; // the level moved on meanwhile
    App::Services().OpenAddBallOffer();
    RunSeconds(0.4f);
    ASSERT_TRUE(ClickButton("advBtn"));
    EXPECT_EQ(d.mBallNum, 0);
    EXPECT_EQ(board.continues, 0);
}

TEST_F(ResultDialogs, AWatchedPropVideoGivesThreeAndArmsTheProp) {
    DataManager& data = App::DataManager();
    // Starting from none, the 3 counted below can only come from this one video.
    ASSERT_EQ(data.GetPropNumByType(E_PropType::Laser), 0);
    UIGameAddProp* offer = manager->OpenWindow<UIGameAddProp>();
    offer->Init(E_PropType::Laser);
    RunSeconds(0.4f);
    ClearEvents();
    ASSERT_TRUE(ClickButton("advBtn"));
    EXPECT_EQ(data.GetPropNumByType(E_PropType::Laser), 3);
    // The number in the event is the prop: 1 for Laser here, 0 for Bomb in the next test. The
    // video both stores the props and asks for one to be used.
    EXPECT_EQ(Count("Use_Prop_Evt(1)"), 1);
    EXPECT_EQ(Count("PropData_Dirty"), 1);
}

TEST_F(ResultDialogs, ClosingThePropOfferGivesNothing) {
    for (const char* button : {"closeBtn", "noneedBtn"}) {
        UIGameAddProp* offer = manager->OpenWindow<UIGameAddProp>();
        offer->Init(E_PropType::Bomb);
        RunSeconds(0.4f);
        // Cleared before the press so that a use event found afterwards could only come from
        // declining.
        ClearEvents();
        ASSERT_TRUE(ClickButton(button)) << button;
        EXPECT_EQ(App::DataManager().GetPropNumByType(E_PropType::Bomb), 0) << button;
        EXPECT_EQ(Count("Use_Prop_Evt(0)"), 0) << button;
        RunSeconds(0.5f);
        EXPECT_FALSE(manager->IsWindowOpen<UIGameAddProp>()) << button;
    }
}

TEST_F(ResultDialogs, ThePropOfferShowsThePictureOfTheOfferedProp) {
    UIGameAddProp* offer = manager->OpenWindow<UIGameAddProp>();
    offer->Init(E_PropType::Colouring);
    engine::Node* pictures = world->Resolve(offer->propState);
    // Stops the test here if a picture is missing, since the loop below reads all four children by
    // index.
    ASSERT_EQ(pictures->childCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictures->child(i)->activeSelf(), i == 2) << i;
    EXPECT_EQ(TextIn(*offer->node(), "advText_1"), "Watch a video to get 3");
}

TEST(ItemVideo, OnlyAWatchedVideoPays) {
    struct Case {
        const char* coin;
        const char* money;
        double revenue;
        bool paid;
    };
    // A coin text of -1 or -2 means unpaid even with a revenue of 2.111, and so does a text that
    // is not a number. With a coin text of 7, a revenue of 1.5 pays while -1 and -2 do not.
    for (Case c : {Case{"20000", "0.2", 2.111, true}, Case{"-1", "0.2", 2.111, false},
                   Case{"-2", "0.2", 2.111, false}, Case{"7", "", 1.5, true}, Case{"7", "", -2, false},
                   Case{"7", "", -1, false}, Case{"lots", "0.2", 1.0, false}}) {
        EXPECT_EQ(ItemVideo::IsPaid(c.coin, c.money, c.revenue), c.paid)
            << c.coin << " " << c.money << " " << c.revenue;
    }
}

} // namespace
