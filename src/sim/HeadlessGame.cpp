/*
 * Runs a level on a hand-driven frame clock, with recorded calls in place of the real services.
 * Each player action goes to Frame as a callback, which runs it after the clock's BeginFrame and
 * before the session's Update, and fires the due timers last. RunUntilIdle and RunOut move time on
 * between actions and jump over empty frames. Game state sits in the global App, which both
 * constructor and destructor reset, so two instances must not overlap.
 */
#include "sim/HeadlessGame.h"

#include <cmath>

#include "board/NodeRecordCtrl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/utils/MyRandom.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/EngineRandom.h"
#include "game/GameBoardHost.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameServices.h"

using engine::Vec3;
using QevUtils::MyRandom;

// Stands in for sound, popups and offers: each call is noted in the owning game, where callers
// read it back.
class HeadlessGame::Services final : public GameServices {
public:
    explicit Services(HeadlessGame& game) : game_(game) {}
    void OpenAddBallOffer() override { game_.refillOffered_ = true; }
    void ShowBallStr(const std::string& msg, Vec3 pos) override { game_.tips_.push_back({msg, pos, false}); }
    void ShowBallTip(const std::string& msg, Vec3 pos) override { game_.tips_.push_back({msg, pos, true}); }
    void PlaySound(std::string_view clip) override { game_.sounds_.emplace_back(clip); }
    bool IsPointerOverUI() override { return game_.pointerOverUI_; }
    // Answers from the same flag as IsCashRewardsOn, so SetCashRewards switches both together.
    bool IsSdkInitialized() override { return game_.cashRewards_; }
    bool IsCashRewardsOn() override { return game_.cashRewards_; }
    void OpenGameRedPacket() override { ++game_.redPacketPopups_; }

private:
    HeadlessGame& game_;
};

HeadlessGame::HeadlessGame(const HeadlessOptions& options) : options_(options) {
    // App is global, so what an earlier game left is dropped before this game's clock and services
    // go in.
    App::Reset();
    clock_ = std::make_shared<FrameScheduler>();
    App::SetTimers(clock_);
    App::SetServices(std::make_unique<Services>(*this));
    SeedGameRandom(options.seed); // every draw repeats for the same seed
    if (options.recordEvents) {
        GameEvents::SetRaiseObserver([this](std::string_view name, const std::string& payload) {
            events_.push_back({clock_->FrameCount(), std::string(name), payload});
        });
    }
    BoardLayout layout;
    layout.ApplyTo(App::NodeRecordCtrl());
    App::NodeRecordCtrl().cancelPosY = 0;
    if (options.loadTables)
        App::ConfigManager().Init();
    if (options.map)
        App::ConfigManager().SetCustomLevel(CSVLevelData{0, options.balls, *options.map});
    App::DataManager().Init();
    App::GameData().mLv = options.level;
    session_ = std::make_unique<GameManager>();
    session_->OnEnable();
    pool_ = std::make_unique<ChessPool>();
    board_ = std::make_unique<BoardManager>(GameBoardHost::Instance(), *pool_, layout);
    aim_ = std::make_unique<DrawLine>(*board_);
}

HeadlessGame::~HeadlessGame() {
    // The observer captures this and writes to events_, so it is detached before anything is torn
    // down. The rest goes from user to used: the aim line refers to the board, and the board to
    // the pool.
    GameEvents::SetRaiseObserver(nullptr);
    aim_.reset();
    board_.reset();
    session_.reset();
    pool_.reset();
    UnseedGameRandom();
    App::Reset();
}

void HeadlessGame::Start() {
    App::GameData().mLv = options_.level;
    GameEvents::Raise(QevEvents::GlobalEvents::Game_Start);
    // Read back after the event, because starting the level may lower the index.
    levelPlayed_ = App::GameData().lv();
}

GameState HeadlessGame::state() const {
    return session_->GameStatus();
}

void HeadlessGame::Frame(const std::function<void()>& input) {
    clock_->BeginFrame();
    if (input)
        input();
    session_->Update();
    clock_->RunDue();
}

HeadlessGame::Stop HeadlessGame::RunUntilIdle(int64_t maxFrames) {
    const int64_t limit = clock_->FrameCount() + maxFrames;
    while (clock_->FrameCount() < limit) {
        switch (state()) {
        case GameState::idle:
            return Stop::Idle;
        case GameState::win:
            return Stop::Won;
        case GameState::gameover:
            return Stop::Lost;
        default:
            break;
        }
        // The flag stays set until AcceptRefill or DeclineRefill clears it, so an unanswered offer
        // is reported again on the next call.
        if (refillOffered_)
            return Stop::RefillOffer;
        // Frames are skipped only while no data is waiting to be saved; otherwise they run one by
        // one.
        if (!App::DataManager().IsDirty()) {
            const int64_t due = clock_->NextDueFrame();
            // With no timer pending and no data to save, further frames are not expected to change
            // the state.
            if (due < 0)
                return Stop::Stuck;
            // At frame 100 with the next timer due at 130, the clock jumps to just before 130 and
            // Frame then runs the due one.
            clock_->SkipToBefore(due);
        }
        Frame();
    }
    return Stop::Stuck;
}

void HeadlessGame::RunOut(int64_t maxFrames) {
    const int64_t limit = clock_->FrameCount() + maxFrames;
    while (clock_->FrameCount() < limit) {
        if (!App::DataManager().IsDirty()) {
            const int64_t due = clock_->NextDueFrame();
            // Nothing scheduled and nothing unsaved means the level has settled. Unlike
            // RunUntilIdle, the game state plays no part here.
            if (due < 0)
                break;
            clock_->SkipToBefore(due);
        }
        Frame();
    }
}

Vec3 HeadlessGame::Direction(float angleDeg) {
    // 0 degrees points along positive x and 90 straight up, which gives about (0, 1, 0).
    const float a = angleDeg * engine::kDeg2Rad;
    return {std::cos(a), std::sin(a), 0};
}

bool HeadlessGame::Shoot(float angleDeg) {
    return ShootDirection(Direction(angleDeg));
}

bool HeadlessGame::ShootDirection(Vec3 dir) {
    if (state() != GameState::idle)
        return false;
    // Aim and release share one frame, so no update or timer can come between them.
    Frame([&] {
        board_->InitBallPosFromLineEnd();
        if (options_.level == 0 || options_.level == 1)
            GameEvents::Raise(QevEvents::GlobalEvents::ShowGuidePanel, false);
        aim_->AimAlong(dir);
        aim_->Release();
    });
    ++shots_;
    return true;
}

bool HeadlessGame::ShootPath(const std::vector<Vec3>& path) {
    if (state() != GameState::idle)
        return false;
    Frame([&] { board_->DoShotAni(path); });
    ++shots_;
    return true;
}

bool HeadlessGame::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
    const int64_t limit = clock_->FrameCount() + maxFrames;
    while (clock_->FrameCount() < limit) {
        if (done())
            return true;
        // No frames are skipped here, so the condition is tested against each one.
        Frame();
    }
    // Tested once more so that a condition met by the very last frame still counts.
    return done();
}

bool HeadlessGame::Swap() {
    if (state() != GameState::idle)
        return false;
    Frame([&] { board_->ClickExchangeBtn(); });
    return true;
}

bool HeadlessGame::UseProp(E_PropType type) {
    if (state() != GameState::idle)
        return false;
    Frame([&] {
        // Works as a toggle: asking for the prop that is already armed puts it away.
        if (App::GameData().usePropType == type)
            board_->CancelUseProp();
        else
            board_->UseProp(type);
    });
    return true;
}

void HeadlessGame::DeclineRefill() {
    // Cleared first, or the next RunUntilIdle could report the same offer again.
    refillOffered_ = false;
    Frame([&] { session_->SetGameStatus(GameState::gameover); });
}

void HeadlessGame::AcceptRefill() {
    refillOffered_ = false;
    ++refillsTaken_;
    Frame([&] { App::GameData().AddBall(); });
}
