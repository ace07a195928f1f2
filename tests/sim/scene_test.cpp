// The board in an engine World (scene objects, the engine's scheduler and tweens, physics sweeps, pointer
// input) plays exactly as the fast headless harness does.
#include <gtest/gtest.h>

#include "board/BoardGrid.h"
#include "board/MapText.h"
#include "board/NodeRecordCtrl.h"
#include "board/scene/BoardComponent.h"
#include "board/scene/ChessView.h"
#include "engine/input/Input.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/utils/MyRandom.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/EngineRandom.h"
#include "game/GameBoardHost.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameManagerComponent.h"
#include "sim/HeadlessGame.h"
#include "support/CleanProcess.h"

namespace {
using engine::Vec2;
using engine::Vec3;

const std::string kMap = MapText::Parse("aabbccddeea/bbccddeeaa/ccddeeaabbc/0ddee0aabb/00fgjk0lmn").map;
constexpr int kBalls = 12;
constexpr int kSeed = 5;

struct Outcome {
    std::vector<std::string> board;
    std::vector<std::string> events; // name(payload), in order
    int score = 0;
    int ballsLeft = 0;
    GameState state = GameState::other;
};

void Seed() {
    SeedGameRandom(kSeed); // as the headless harness does for the same seed
}

// Where a touch lands in the board plane (the component's default screen mapping) and the screen point
// for a world point.
Vec2 ScreenOf(Vec3 world) {
    const float w = 1080, h = w * 16.0f / 9.0f;
    return {(world.x / 10.8f + 0.5f) * w, (world.y / 19.2f + 0.5f) * h};
}
Vec3 WorldOf(Vec2 screen) {
    const float w = 1080, h = w * 16.0f / 9.0f;
    return {(screen.x / w - 0.5f) * 10.8f, (screen.y / h - 0.5f) * 19.2f, 0};
}

std::vector<Vec2> Touches() {
    std::vector<Vec2> touches;
    const Vec3 launcher = BoardLayout{}.paokouGamePos;
    for (float angle : {95.0f, 60.0f, 120.0f, 84.0f, 140.0f, 35.0f, 100.0f, 70.0f, 110.0f, 90.0f}) {
        const float a = angle * engine::kDeg2Rad;
        touches.push_back(ScreenOf(launcher + Vec3{std::cos(a), std::sin(a), 0} * 6.0f));
    }
    return touches;
}

Outcome PlayInScene() {
    App::Reset();
    engine::PlayerPrefs::UseMemoryStore();
    // A returning player (the first-start gift of props was given on an earlier day).
    engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":0,"isFirstGame":false})");
    engine::Input::Reset();
    Seed();
    Outcome out;
    GameEvents::SetRaiseObserver([&](std::string_view name, const std::string& payload) {
        out.events.push_back(std::string(name) + "(" + payload + ")");
    });
    {
        engine::World world;
        engine::InstallTweens(world);
        App::ConfigManager().SetCustomLevel(CSVLevelData{0, kBalls, kMap});
        engine::Node* game = world.CreateNode("Game");
        auto& board = game->AddChild("Board")->AddComponent<BoardComponent>(GameBoardHost::Instance());
        game->AddChild("GameManager")->AddComponent<GameManagerComponent>();
        EXPECT_TRUE(board.board() != nullptr);
        auto idle = [] { return GameManager::Instance() && GameManager::Instance()->CanOperate(); };
        auto ended = [] {
            const GameState s =
                GameManager::Instance() ? GameManager::Instance()->GameStatus() : GameState::other;
            return s == GameState::win || s == GameState::gameover;
        };
        auto run = [&](auto done) {
            for (int i = 0; i < 2000 && !done(); ++i)
                world.Step(1.0f / 60.0f);
        };
        run([&] { return idle() || ended(); });
        for (Vec2 touch : Touches()) {
            if (!idle() || (board.board()->IsWaitingForRefill()))
                break;
            engine::Input::ScriptTap(touch);
            world.Step(1.0f / 60.0f); // down: aim
            world.Step(1.0f / 60.0f); // up: shoot
            run([&] { return idle() || ended() || board.board()->IsWaitingForRefill(); });
        }
        for (int i = 0; i < 300; ++i)
            world.Step(1.0f / 60.0f);
        out.board = board.board()->MapLines();
        out.score = App::GameData().mScore;
        out.ballsLeft = App::GameData().mBallNum;
        out.state = GameManager::Instance()->GameStatus();
        // Every ball object on the board rests in its cell, with its collider on.
        board.board()->chessDic().ForEach([&](int cell, Chess* c) {
            auto* view = dynamic_cast<ChessView*>(c->view);
            ASSERT_NE(view, nullptr);
            EXPECT_NEAR((view->node()->position() - board.board()->CellCentre(cell)).Length(), 0.0f, 1e-3f);
            EXPECT_TRUE(view->colliderEnabled());
        });
    }
    GameEvents::SetRaiseObserver(nullptr);
    UnseedGameRandom();
    App::Reset();
    return out;
}

Outcome PlayHeadless() {
    engine::PlayerPrefs::UseMemoryStore();
    HeadlessOptions o;
    o.map = kMap;
    o.balls = kBalls;
    o.seed = kSeed;
    o.level = 0;
    o.loadTables = false;
    HeadlessGame game(o);
    game.Start();
    for (Vec2 touch : Touches()) {
        if (game.RunUntilIdle() != HeadlessGame::Stop::Idle)
            break;
        game.ShootDirection((WorldOf(touch) - App::NodeRecordCtrl().LineGamePos).Normalized());
    }
    game.RunUntilIdle();
    game.RunOut();
    Outcome out;
    for (const auto& e : game.events())
        out.events.push_back(e.name + "(" + e.payload + ")");
    out.board = game.board().MapLines();
    out.score = App::GameData().mScore;
    out.ballsLeft = App::GameData().mBallNum;
    out.state = game.state();
    return out;
}

TEST(Scene, TheBoardInAWorldPlaysAsTheHeadlessHarness) {
    const Outcome scene = PlayInScene();
    const Outcome headless = PlayHeadless();
    EXPECT_EQ(scene.board, headless.board);
    EXPECT_EQ(scene.score, headless.score);
    EXPECT_EQ(scene.ballsLeft, headless.ballsLeft);
    EXPECT_EQ(scene.state, headless.state);
    EXPECT_EQ(scene.events, headless.events);
    EXPECT_GT(headless.score, 0);
    EXPECT_LT(headless.ballsLeft, kBalls);
}

// The board and the session in a World, played up to where the level takes its first shot.
class BoardScene : public ::testing::Test {
protected:
    BoardScene() {
        engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":0,"isFirstGame":false})");
        Seed();
        engine::InstallTweens(world_);
        App::ConfigManager().SetCustomLevel(CSVLevelData{0, kBalls, kMap});
        engine::Node* game = world_.CreateNode("Game");
        board_ = &game->AddChild("Board")->AddComponent<BoardComponent>(GameBoardHost::Instance());
        game->AddChild("GameManager")->AddComponent<GameManagerComponent>();
        for (int i = 0; i < 200 && !Idle(); ++i)
            Step();
    }
    static bool Idle() { return GameManager::Instance() && GameManager::Instance()->CanOperate(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world_.Step(1.0f / 60.0f);
    }

    testsupport::CleanProcess clean_; // first: reset before the world is made and after it is gone
    engine::World world_;
    BoardComponent* board_ = nullptr;
};

// A ball's hidden parts are inactive nodes, so the per-frame walks skip them: on every ball of a board
// with special balls, a part's node is active exactly when its picture is drawn.
TEST_F(BoardScene, HiddenBallPartsAreInactiveAndShownPartsActive) {
    ASSERT_TRUE(Idle());
    int balls = 0, arrowBalls = 0, shownParts = 0, hiddenParts = 0;
    board_->board()->chessDic().ForEach([&](int, Chess* ball) {
        auto* view = dynamic_cast<ChessView*>(ball->view);
        ASSERT_NE(view, nullptr);
        ++balls;
        for (auto* sprite : view->node()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            EXPECT_EQ(sprite->enabled(), sprite->node()->activeInHierarchy()) << sprite->node()->name();
            (sprite->enabled() ? shownParts : hiddenParts) += 1;
        }
        const bool arrows = ball->color() == BallColor::arrows;
        arrowBalls += arrows ? 1 : 0;
        EXPECT_EQ(view->node()->FindPath("visual/arrows")->activeSelf(), arrows);
    });
    EXPECT_EQ(balls, board_->board()->RemanentBallNum());
    EXPECT_GE(shownParts, balls); // every ball shows at least its face
    EXPECT_GT(hiddenParts, shownParts);
    EXPECT_GT(arrowBalls, 0);
}

// A shot ball draws a streak while it flies; the streak fades after landing and its node goes inactive.
TEST_F(BoardScene, AFlyingBallDrawsATrailThatEndsAfterLanding) {
    ASSERT_TRUE(Idle());
    auto trails = [&] {
        std::vector<engine::TrailRenderer*> out;
        for (auto* view : world_.FindComponents<ChessView>(true)) {
            if (engine::Node* t = view->node()->Find("trail"); t && t->activeInHierarchy())
                out.push_back(t->GetComponent<engine::TrailRenderer>());
        }
        return out;
    };
    EXPECT_TRUE(trails().empty());
    engine::Input::ScriptTap(Touches()[0]);
    int mostPoints = 0, framesWithTrail = 0;
    for (int i = 0; i < 600 && (i < 3 || !Idle()); ++i) {
        Step();
        const auto shown = trails();
        framesWithTrail += shown.empty() ? 0 : 1;
        for (auto* t : shown)
            mostPoints = std::max(mostPoints, t->positionCount());
    }
    EXPECT_GT(framesWithTrail, 3);
    EXPECT_GE(mostPoints, 3);
    Step(30);
    EXPECT_TRUE(trails().empty());
}

// Aim paths through the engine's physics world and through the board's grid agree on every angle.
TEST_F(BoardScene, ThePhysicsSweepMeetsWhatTheGridSweepMeets) {
    ASSERT_TRUE(Idle());
    BoardManager& bm = *board_->board();
    IBoardSweeper* physics = &bm.Sweeper(); // the component's
    BoardGridSweeper grid(bm);
    const Vec3 start = App::NodeRecordCtrl().LineGamePos;
    int compared = 0;
    for (float a = 10; a <= 170; a += 0.25f) {
        const Vec3 dir = HeadlessGame::Direction(a);
        bm.SetSweeper(&grid);
        const auto viaGrid = board_->drawLine()->GetRenderPoints(start, dir);
        bm.SetSweeper(physics);
        const auto viaPhysics = board_->drawLine()->GetRenderPoints(start, dir);
        ASSERT_EQ(viaGrid.size(), viaPhysics.size()) << a;
        // Ball positions come from the scene graph there, from the cell formula here: equal to rounding.
        for (size_t i = 0; i < viaGrid.size(); ++i)
            EXPECT_LT((viaGrid[i] - viaPhysics[i]).Length(), 1e-4f) << a << " point " << i;
        EXPECT_EQ(bm.LandingCellFromLineEnd(viaGrid.back()), bm.LandingCellFromLineEnd(viaPhysics.back()))
            << a;
        ++compared;
    }
    EXPECT_EQ(compared, 641);
}

// The Laser prop turns the launcher towards the finger while aiming; the turn ends with the shot, and
// neither the next shot nor a new start of the level keeps it.
TEST_F(BoardScene, TheLauncherStandsStraightAgainAfterALaserShot) {
    ASSERT_TRUE(Idle());
    engine::Node* launcher = board_->node()->Find("paokouPos");
    ASSERT_NE(launcher, nullptr);
    auto tilt = [&] { return launcher->localEulerAngles().z; };
    auto runUntilIdle = [&] {
        for (int i = 0; i < 600 && !Idle(); ++i)
            Step();
        ASSERT_TRUE(Idle());
    };
    const Vec2 left = ScreenOf(BoardLayout{}.paokouGamePos + Vec3{-4, 5, 0});
    const Vec2 up = ScreenOf(BoardLayout{}.paokouGamePos + Vec3{0, 6, 0});
    auto aimAndShoot = [&](Vec2 at) {
        engine::Input::ScriptPointer(0, engine::PointerEvent::Down, at);
        engine::Input::ScriptPointer(3, engine::PointerEvent::Up, at);
        Step(3);
    };
    // Armed, aimed left and held: the launcher leans left.
    board_->board()->UseProp(E_PropType::Laser);
    runUntilIdle();
    engine::Input::ScriptPointer(0, engine::PointerEvent::Down, left);
    Step(2);
    EXPECT_GT(tilt(), 10.0f) << "turned towards the finger";
    engine::Input::ScriptPointer(0, engine::PointerEvent::Up, left);
    Step(1);
    runUntilIdle();
    EXPECT_FLOAT_EQ(tilt(), 0.0f) << "after the laser shot";
    aimAndShoot(up);
    runUntilIdle();
    EXPECT_FLOAT_EQ(tilt(), 0.0f) << "after a plain shot";

    // Armed, aimed, then disarmed without a shot; and armed, aimed and the level started again.
    board_->board()->UseProp(E_PropType::Laser);
    runUntilIdle();
    engine::Input::ScriptPointer(0, engine::PointerEvent::Down, left);
    Step(2);
    ASSERT_GT(tilt(), 10.0f);
    board_->board()->CancelUseProp();
    runUntilIdle();
    EXPECT_FLOAT_EQ(tilt(), 0.0f) << "disarmed";
    engine::Input::ScriptPointer(0, engine::PointerEvent::Up,
                                 ScreenOf(BoardLayout{}.paokouGamePos) - Vec2{0, 400});
    Step(1);
    board_->board()->UseProp(E_PropType::Laser);
    runUntilIdle();
    engine::Input::ScriptPointer(0, engine::PointerEvent::Down, left);
    Step(2);
    ASSERT_GT(tilt(), 10.0f);
    App::GameCtrl().InitGame(0); // Retry
    EXPECT_FLOAT_EQ(tilt(), 0.0f) << "a new start of the level";
}

} // namespace
