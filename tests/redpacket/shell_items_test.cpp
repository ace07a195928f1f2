// Videos for game items: granted only on a real reward, and only in the level that asked.
#include "ShellTestSupport.h"

#include "board/BoardLink.h"
#include "foundation/events/GlobalEvents.h"
#include "game/DataManager.h"
#include "game/GameData.h"

using QevEvents::GlobalEvents;
using shelltest::ShellFixture;

namespace {

// coin and money are text, as the service sends them, so a row can hold something that is not a
// number. revenue arrives as a number.
struct ItemCase {
    const char* name;
    const char* coin;
    const char* money;
    double revenue;
    bool granted;
};

class ItemVideoTest : public ShellFixture, public ::testing::WithParamInterface<ItemCase> {};

// A board waiting for the refill offer's answer.
class WaitingBoard : public IBoardLink {
public:
    void StartGame() override {}
    void ResetGame() override {}
    void ContinueGame() override { ++continued; }
    bool IsWaitingForRefill() const override { return waiting; }
    // A reward that is accepted clears the wait, so a waiting that is still true shows that the
    // answer was not used.
    void EndRefillWait() override { waiting = false; }
    bool waiting = true;
    int continued = 0;
};

// The loading tip must be gone after every outcome, granted or not, since a tip left open would
// stay over the game.
TEST_P(ItemVideoTest, GrantsOnlyWhenTheVideoWasWatchedToItsReward) {
    const ItemCase& c = GetParam();
    auto& shell = MakeShell();
    int grants = 0;
    ASSERT_TRUE(shell.PlayItemVideo([&] { ++grants; }, false));
    EXPECT_EQ(bridge->Count("playRewardedVideo:false"), 1u);
    Reward(c.coin, c.money, c.revenue);
    EXPECT_EQ(grants, c.granted ? 1 : 0);
    EXPECT_FALSE(shell.adLoadingTip().shown());
}

// A coin of "0" is a completed video that pays no cash, and it still grants the item.
// ClosedEarlyCoinCode shows that "-2" in the coin refuses the grant even when money and revenue
// look paid. Text that is no number grants nothing.
INSTANTIATE_TEST_SUITE_P(Outcomes, ItemVideoTest,
                         ::testing::Values(ItemCase{"Completed", "0", "", 0.012, true},
                                           ItemCase{"CashPaid", "1500", "0.15", 0.012, true},
                                           ItemCase{"ClosedEarly", "-2", "", -2, false},
                                           ItemCase{"ClosedEarlyCoinCode", "-2", "0.15", 0.012, false},
                                           ItemCase{"Failed", "-1", "", -1, false},
                                           ItemCase{"Garbage", "x", "y", 0.012, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellFixture, ARefillVideoAddsBallsToTheWaitingLevel) {
    auto& shell = MakeShell();
    WaitingBoard board;
    // The board lives on this test's stack and is registered by its address, so it is taken out
    // again before the test ends.
    App::SetBoard(&board);
    auto& data = App::GameData();
    data.mBallNum = 0;
    data.mBadv_addball_num = 3;
    shell.PlayRefillVideo();
    Reward("0", "", 0.012);
    EXPECT_EQ(data.mBallNum, GameData::addBallNum);
    // The refill uses up one of the three that were left, so 3 becomes 2.
    EXPECT_EQ(data.mBadv_addball_num, 2);
    EXPECT_EQ(board.continued, 1);
    App::SetBoard(nullptr);
}

// The board is waiting all the time, so its state alone cannot tell an old reward from a new one.
// The level event between request and reward has to cancel the request, and each of the three ways
// to leave a level is tried.
TEST_F(ShellFixture, ARefillRewardArrivingAfterItsLevelEndedIsIgnored) {
    for (auto leave : {GlobalEvents::Game_Start, GlobalEvents::Game_Map, GlobalEvents::ShowEditor}) {
        auto& shell = MakeShell();
        WaitingBoard board; // the next level waits for its own refill answer
        App::SetBoard(&board);
        App::GameData().mBallNum = 0;
        shell.PlayRefillVideo();
        GameEvents::Raise(leave);
        Reward("0", "", 0.012);
        EXPECT_EQ(App::GameData().mBallNum, 0) << leave;
        EXPECT_EQ(board.continued, 0) << leave;
        EXPECT_TRUE(board.waiting) << leave;
        App::SetBoard(nullptr);
        // The shell of this pass is destroyed and a frame is run before the next pass makes
        // another, so a single shell listens at a time.
        world->Destroy(world->Resolve(shellNode));
        Step();
    }
}

// Three videos in a row: the first adds 3 props and arms one, the second adds 3 more but arms none
// because its level was left, and the third was closed early and adds nothing.
TEST_F(ShellFixture, APropVideoGivesThreePropsAndArmsOneOnlyInTheSameLevel) {
    auto& shell = MakeShell();
    auto& data = App::DataManager();
    const int before = data.GetPropNumByType(E_PropType::Laser);
    events.clear();
    shell.PlayPropVideo(E_PropType::Laser);
    Reward("0", "", 0.012);
    EXPECT_EQ(data.GetPropNumByType(E_PropType::Laser), before + 3);
    EXPECT_EQ(EventCount("Use_Prop_Evt1"), 1u);

    shell.PlayPropVideo(E_PropType::Laser);
    // Leaving the level takes away the arming and not the payment, since the props belong to the
    // player and not to the level.
    GameEvents::Raise(GlobalEvents::Game_Map);
    Reward("0", "", 0.012);
    EXPECT_EQ(data.GetPropNumByType(E_PropType::Laser), before + 6);
    EXPECT_EQ(EventCount("Use_Prop_Evt1"), 1u);

    shell.PlayPropVideo(E_PropType::Laser);
    Reward("-2", "", -2);
    EXPECT_EQ(data.GetPropNumByType(E_PropType::Laser), before + 6);
}

} // namespace
