/*
 * Runs the session around a level: flow events open the game, the map or the editor, and state
 * changes save a win and schedule its result dialog. The dialogs wait on timers, so leaving or
 * restarting a level cancels them first, and each one checks the state again when it fires. In a
 * scene with cash rewards on, the win dialogs pass through the global command queue, which opens
 * them one after another. Listeners and timers hold this object, so both are removed before it
 * goes.
 */
#include "game/GameManager.h"

#include "audio/E_AudioType.h"
#include "board/BoardLink.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/scene/World.h"
#include "foundation/events/GlobalEvent.h"
#include "foundation/events/GlobalEvents.h"
#include "foundation/queue/CoroutineQueue.h"
#include "foundation/time/GameTimers.h"
#include "game/App.h"
#include "game/DataManager.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameServices.h"
#include "game/ScreenFlags.h"

using QevEvents::GlobalEvent;
using QevEvents::GlobalEvents;

namespace {
GameManager*& Slot() {
    static GameManager* slot = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "GameManager", [] { Slot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}
constexpr float kResultDelay = 1.0f;
constexpr float kMusicVolume = 0.8f;
} // namespace

GameManager::GameManager() {
    Slot() = this;
}

GameManager::~GameManager() {
    // The listeners and the timer callbacks hold a raw pointer to this session, so none may
    // outlive it.
    OnDisable();
    App::Timers().CancelInvoke(this);
    // If a newer session has already taken the slot, destroying the older one must not clear it.
    if (Slot() == this)
        Slot() = nullptr;
}

GameManager* GameManager::Instance() {
    return Slot();
}

void GameManager::SetGameStatus(GameState v) {
    const GameState c = gameStatus;
    if (v == c)
        return;
    // A win or gameover that arrives after the level was left stops here, so it neither saves nor
    // schedules a dialog.
    if (c == GameState::other && v != GameState::start)
        return;
    if (v == GameState::gameover) {
        App::Timers().Invoke(this, "ShowUIGameFail", kResultDelay, [this] { ShowUIGameFail(); });
    } else if (v == GameState::win) {
        // A board under test from the editor is no level of the player's: nothing is saved for it.
        if (!App::ScreenFlags().TryPlayFlag)
            App::GameData().SaveData(true);
        App::Timers().Invoke(this, "ShowUIGameWin", kResultDelay, [this] { ShowUIGameWin(); });
    }
    // The state changes last: while SaveData runs above, GameStatus() still returns the old state.
    gameStatus = v;
}

bool GameManager::IsClickUI() const {
    return App::Services().IsPointerOverUI();
}

void GameManager::OnEnable() {
    // The flag makes a repeated call harmless; without it each handler could be registered twice.
    // OnDisable uses the same flag.
    if (subscribed)
        return;
    subscribed = true;
    GlobalEvent::Addlistener(GlobalEvents::Game_Start, this, &GameManager::StartGame);
    GlobalEvent::Addlistener(GlobalEvents::Game_Map, this, &GameManager::GameMap);
    GlobalEvent::Addlistener(GlobalEvents::ShowEditor, this, &GameManager::ShowEditor);
}

void GameManager::OnDisable() {
    if (!subscribed)
        return;
    subscribed = false;
    GlobalEvent::Removelistener(GlobalEvents::Game_Start, this, &GameManager::StartGame);
    GlobalEvent::Removelistener(GlobalEvents::Game_Map, this, &GameManager::GameMap);
    GlobalEvent::Removelistener(GlobalEvents::ShowEditor, this, &GameManager::ShowEditor);
}

void GameManager::FirstFrame() {
    if (!App::isInit())
        App::Init();
    isSignPopUp = false;
    App::GameCtrl().InitRoot();
    App::Services().PlayMusic(E_AudioType::BGM, kMusicVolume);
    App::Timers().Invoke(this, "FirstGameGift", 1.0f, [this] { FirstGameGift(); });
    // The saved index must be in place before Game_Start is raised, because StartGame carries no
    // level and the level start reads mLv.
    App::GameData().mLv = App::DataManager().Data().lv;
    GameEvents::Raise(GlobalEvents::Game_Start);
}

void GameManager::FirstGameGift() {
    DataManager& data = App::DataManager();
    if (!data.isFirstGame())
        return;
    App::GameData().ResetPropData();
    // Clearing the first-game mark after the gift keeps it to one time; ResetPropData gives one
    // prop of each kind the player has run out of.
    data.SetFirstGame();
}

void GameManager::Update() {
    App::DataManager().CheckSave();
    App::Services().SaveDailyRecordsIfDirty();
}

// Cancels by name, so other timers of this session, such as FirstGameGift, keep running.
void GameManager::CancelResultDialogs() {
    // A result dialog still waiting from the previous level must not open over the next one.
    App::Timers().CancelInvoke(this, "ShowUIGameWin");
    App::Timers().CancelInvoke(this, "ShowUIGameFail");
}

void GameManager::StartGame() {
    CancelResultDialogs();
    App::Services().OpenGameMain();
}

void GameManager::GameMap() {
    // The result dialogs' map button after a test play goes back to the editor, as the pause dialog's does.
    if (App::ScreenFlags().TryPlayFlag) {
        // ShowEditor cancels the dialogs and resets the board itself, so returning early skips
        // neither step.
        ShowEditor();
        return;
    }
    CancelResultDialogs();
    if (IBoardLink* board = App::Board())
        board->ResetGame();
    App::Services().OpenGameMap();
}

void GameManager::ShowEditor() {
    CancelResultDialogs();
    if (IBoardLink* board = App::Board())
        board->ResetGame();
    App::Services().OpenEditor();
}

void GameManager::ShowUIGameWin() {
    // The dialog fires a second after the win, and by then the level may have been left.
    if (!InGameUI())
        return;
    GameServices& services = App::Services();
    if (!services.IsCashRewardsOn() || App::ScreenFlags().TryPlayFlag) {
        services.OpenGameWin(nullptr);
        return;
    }
    // The pass-level red packet comes first, then the win dialog; on the global command queue in a scene,
    // so the queue stays busy until the win dialog is closed.
    if (!engine::World::Current()) {
        // Without a scene there is no queue to use: closing the packet calls PushShowUIGameOver,
        // which takes its own no-scene branch and opens the win dialog directly.
        services.OpenPassLevelRedPacket([this] { PushShowUIGameOver(); });
        return;
    }
    using QevUtils::CheckCommandPtr;
    QevUtils::CoroutineQueue* queue = QevUtils::CoroutineQueue::Global();
    // The command completes only when the packet closes, which is what holds back the win dialog
    // queued behind it.
    queue->Push([](const CheckCommandPtr& command) {
        App::Services().OpenPassLevelRedPacket([command] { command->Complete(); });
    });
    // Both commands are queued before DoCommand starts the queue, so the packet is followed by the
    // win dialog.
    PushShowUIGameOver();
    queue->DoCommand();
}

void GameManager::PushShowUIGameOver() {
    if (!engine::World::Current()) {
        App::Services().OpenGameWin(nullptr);
        return;
    }
    QevUtils::CoroutineQueue::Global()->Push([](const QevUtils::CheckCommandPtr& command) {
        App::Services().OpenGameWin([command] { command->Complete(); });
    });
}

void GameManager::ShowUIGameFail() {
    if (!InGameUI())
        return;
    App::Services().OpenGameFail();
}
