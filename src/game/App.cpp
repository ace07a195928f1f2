/*
 * Holds the game's process-wide objects in one Root and hands them out by reference. The manager
 * accessors go through R() and Make(), so an object is built when it is first asked for. Init()
 * loads the configuration and saved data, then copies the saved level into the game state. Reset()
 * empties the slots, after which the same accessors start afresh.
 */
#include "game/App.h"

#include "board/NodeRecordCtrl.h"
#include "csv/CsvHelper.h"
#include "engine/core/ProcessState.h"
#include "foundation/time/GameTimers.h"
#include "game/ConfigManager.h"
#include "game/DailyTables.h"
#include "game/DataManager.h"
#include "game/GameCtrl.h"
#include "game/GameData.h"
#include "game/GameServices.h"
#include "game/TaskManager.h"
#include "game/TimeRecord.h"
#include "game/TipManager.h"

namespace {

struct Root {
    bool isInit = false;
    std::unique_ptr<::GameCtrl> gameCtrl;
    std::unique_ptr<::GameData> gameData;
    std::unique_ptr<::DataManager> dataManager;
    std::unique_ptr<::ConfigManager> configManager;
    std::unique_ptr<::NodeRecordCtrl> nodeRecordCtrl;
    std::unique_ptr<::TipManager> tipManager;
    std::unique_ptr<::ScreenFlags> screenFlags;
    std::unique_ptr<::TimeRecord> timeRecord;
    std::unique_ptr<::TaskManager> taskManager;
    std::unique_ptr<GameServices> services;
    std::shared_ptr<IGameTimers> timers;
    // Not owned: Reset() only forgets the pointer.
    IBoardLink* board = nullptr;
};

Root& R() {
    static Root root;
    static const bool kept = engine::ProcessState::Register(
        "App", [] { App::Reset(); }, engine::ResetOrder::kGame);
    (void)kept;
    return root;
}

template <class T> T& Make(std::unique_ptr<T>& slot) {
    if (!slot)
        slot = std::make_unique<T>();
    return *slot;
}

} // namespace

bool App::isInit() {
    return R().isInit;
}

void App::Init() {
    // Raised before the steps run, so code they call already sees isInit() as true.
    R().isInit = true;
    // Inside App these names mean the static accessors, not the classes, so this initialises the
    // shared manager rather than a temporary.
    ConfigManager().Init();
    DataManager().Init();
    Daily::Init();
    // Must follow DataManager().Init(), as the level is taken from its data.
    GameData().mLv = DataManager().Data().lv;
}

bool App::InfiniteProp() {
    return GameData().mLv == 2;
}

::GameCtrl& App::GameCtrl() {
    return Make(R().gameCtrl);
}
::GameData& App::GameData() {
    return Make(R().gameData);
}
::DataManager& App::DataManager() {
    return Make(R().dataManager);
}
::ConfigManager& App::ConfigManager() {
    return Make(R().configManager);
}
::NodeRecordCtrl& App::NodeRecordCtrl() {
    return Make(R().nodeRecordCtrl);
}
::TipManager& App::TipManager() {
    return Make(R().tipManager);
}
::ScreenFlags& App::ScreenFlags() {
    return Make(R().screenFlags);
}
::TimeRecord& App::TimeRecord() {
    return Make(R().timeRecord);
}
::TaskManager& App::TaskManager() {
    return Make(R().taskManager);
}

GameServices& App::Services() {
    return Make(R().services);
}
// Passing null empties the slot, and the next Services() call makes a default object.
void App::SetServices(std::unique_ptr<GameServices> services) {
    R().services = std::move(services);
}

IGameTimers& App::Timers() {
    if (!R().timers)
        R().timers = std::make_shared<FrameScheduler>();
    return *R().timers;
}
// The old timers live on while another shared pointer holds them; null makes Timers() create a
// FrameScheduler again.
void App::SetTimers(std::shared_ptr<IGameTimers> timers) {
    R().timers = std::move(timers);
}

IBoardLink* App::Board() {
    return R().board;
}
void App::SetBoard(IBoardLink* board) {
    R().board = board;
}

// References obtained from the accessors earlier dangle after this, so callers must fetch them
// again.
void App::Reset() {
    Root& r = R();
    r.isInit = false;
    r.gameCtrl.reset();
    r.gameData.reset();
    r.dataManager.reset();
    r.configManager.reset();
    r.nodeRecordCtrl.reset();
    r.tipManager.reset();
    r.screenFlags.reset();
    r.timeRecord.reset();
    r.taskManager.reset();
    r.services.reset();
    r.timers.reset();
    r.board = nullptr;
    // The table registry is process-wide too; a reset process reads its tables again.
    QevUtils::EasyCSV::CsvHelper::Clear();
}
