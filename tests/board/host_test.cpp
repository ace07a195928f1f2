// The board on a host of the tests' own: a level played, the random recolour, the silent return of a
// ball and the dictionaries, with no game linked.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TestBoardHost.h"
#include "board/BoardManager.h"
#include "board/MapText.h"
#include "foundation/events/GlobalEvents.h"
#include "support/CleanProcess.h"

namespace {
using QevEvents::GlobalEvents;

// Starts a level on the given map and waits until the player may shoot. The host gets the map
// before StartGame. Parse and start failures are reported with EXPECT because a constructor cannot
// use ASSERT, which returns from the function. Tests that change the state or the prop do so
// afterwards, on the idle board.
struct HostedBoard {
    explicit HostedBoard(std::string_view map) {
        MapText::ParseResult parsed = MapText::Parse(map);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        host.map = parsed.map;
        board = std::make_unique<BoardManager>(host, pool);
        board->StartGame();
        EXPECT_TRUE(host.RunUntil(GameState::idle));
    }
    static int Cell(std::string_view key) { return BoardGrid::ParseKey(key); }
    Chess& Now() { return *board->ballNow(); }
    bool Raised(std::string_view event) const {
        return std::find(host.events.begin(), host.events.end(), event) != host.events.end();
    }

    // The order of these members matters. They are destroyed from the bottom up, so the board goes
    // while the host and the pool it was built on still exist, and the process reset comes last.
    testsupport::CleanProcess clean;
    TestBoardHost host;
    ChessPool pool;
    std::unique_ptr<BoardManager> board;
};
} // namespace

// The map puts red balls on 1_1 and 1_2. The shot ball is made red by hand, so the result does not
// depend on which colour was dealt, and 1_3 completes a group of three. After the board is gone
// the clock must hold no pending call that could reach it.
TEST(HostedBoard, ALevelIsWonThroughTheHostAlone) {
    HostedBoard b("aa");
    EXPECT_EQ(b.host.board, b.board.get()) << "the board registers with its host";
    b.Now().SetColor(BallColor::red);
    b.board->DoShotAni({b.board->CellCentre(HostedBoard::Cell("1_3"))});
    EXPECT_EQ(b.host.state, GameState::ballmove);
    ASSERT_TRUE(b.host.RunUntil(GameState::win));
    EXPECT_TRUE(b.board->chessDic().Empty());
    EXPECT_EQ(b.host.balls, 19);
    EXPECT_EQ(b.host.used, 1);
    EXPECT_EQ(b.host.score, 30) << "three balls at ten points each";
    EXPECT_EQ(b.host.ballsLeftOnBoard, 0);
    EXPECT_TRUE(b.host.Heard("shootball"));
    EXPECT_TRUE(b.host.Heard("ballremove"));
    EXPECT_TRUE(b.Raised(GlobalEvents::Refresh_BallNum));
    b.board.reset();
    EXPECT_EQ(b.host.board, nullptr) << "and clears the slot when it goes";
    EXPECT_FALSE(b.host.clock.HasPending());
}

// 2_5 touches the only ball, 1_6. The clock is not stepped after the shot, so the prop must be
// taken, recorded as spent and announced inside DoShotAni itself.
TEST(HostedBoard, AnArmedPropIsSpentByTheShot) {
    HostedBoard b("00000a");
    b.host.prop = E_PropType::Bomb;
    b.board->DoShotAni({b.board->CellCentre(HostedBoard::Cell("2_5"))});
    EXPECT_EQ(b.host.prop, E_PropType::Other);
    ASSERT_EQ(b.host.spent.size(), 1u);
    EXPECT_EQ(b.host.spent[0], E_PropType::Bomb);
    EXPECT_TRUE(b.Raised(GlobalEvents::Use_PropEnd_Evt));
}

// The board holds blue balls alone, so the random pick has one possible result, and the starting
// red shows whether it ran. State and prop are overwritten after the start, so a fresh board is
// built for each case.
TEST(HostedBoard, TheRandomRecolourTakesAVisibleColourOnlyWhileThePlayerMayAct) {
    struct Case {
        GameState state;
        E_PropType prop;
        bool recoloured;
    } cases[] = {
        {GameState::idle, E_PropType::Other, true},
        {GameState::idle, E_PropType::Laser, false},
        {GameState::ballmove, E_PropType::Other, false},
    };
    for (const Case& c : cases) {
        HostedBoard b("dddd");
        b.Now().SetColor(BallColor::red);
        b.host.state = c.state;
        b.host.prop = c.prop;
        b.board->ClickRandomBtn();
        EXPECT_EQ(b.Now().color(), c.recoloured ? BallColor::blue : BallColor::red)
            << GameStateName(c.state) << " " << PropTypeName(c.prop);
    }
}

TEST(HostedBoard, ASilentReturnCancelsTheBallsPendingRemoval) {
    HostedBoard b("ab");
    const int cell = HostedBoard::Cell("1_1");
    Chess* ball = b.board->chessDic().Get(cell);
    ASSERT_NE(ball, nullptr);
    ball->RemoveBall(0.5f);
    b.board->RemoveChessByDic(cell);
    // Both counts are taken after the ball has left the dictionary, so the changes checked below
    // come from the return alone.
    const size_t parked = b.pool.parked();
    const size_t sounds = b.host.sounds.size();
    // The ball is parked in the pool and not freed, which is why the pointer can still be read
    // afterwards. The half-second removal started above must be dropped here, or it would later
    // play on a ball that is no longer on the board.
    ball->ResetTweenAndIncokeAndPutPool();
    EXPECT_TRUE(ball->pooled);
    EXPECT_EQ(b.pool.parked(), parked + 1);
    // Gives a removal that is still pending the chance to show itself as a new sound or tip.
    for (int i = 0; i < 120; ++i)
        b.host.clock.Step();
    EXPECT_EQ(b.host.sounds.size(), sounds) << "the removal never plays";
    EXPECT_TRUE(b.host.tips.empty());
}

// Removing an empty cell is allowed and changes nothing. Removing a ball leaves its neighbour in
// place: 1_1 is still there after 1_2 goes.
TEST(HostedBoard, RemovingAKeyFromTheBoardDictionary) {
    HostedBoard b("ab");
    b.board->RemoveChessByDic(HostedBoard::Cell("1_5")); // empty: nothing happens
    EXPECT_EQ(b.board->chessDic().Count(), 2);
    b.board->RemoveChessByDic(HostedBoard::Cell("1_2"));
    EXPECT_EQ(b.board->chessDic().Count(), 1);
    EXPECT_FALSE(b.board->chessDic().Contains(HostedBoard::Cell("1_2")));
    EXPECT_TRUE(b.board->chessDic().Contains(HostedBoard::Cell("1_1")));
}
