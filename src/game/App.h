#pragma once
// The composition root: the process-wide managers of the game, created on first access and kept for the
// whole run, and the one-time start-up.
#include <memory>

#include "game/ScreenFlags.h"

class GameCtrl;
class GameData;
class DataManager;
class ConfigManager;
class NodeRecordCtrl;
class TipManager;
class TimeRecord;
class TaskManager;
class GameServices;
class IGameTimers;
class IBoardLink;

class App {
public:
    static bool isInit();
    // The one-time start-up: level tables, saved player data, daily records, current level.
    static void Init();
    // True exactly while the level index is 2, the prop tutorial: props are not spent there.
    static bool InfiniteProp();

    static ::GameCtrl& GameCtrl();
    static ::GameData& GameData();
    static ::DataManager& DataManager();
    static ::ConfigManager& ConfigManager();
    static ::NodeRecordCtrl& NodeRecordCtrl();
    static ::TipManager& TipManager();
    static ::ScreenFlags& ScreenFlags();
    // The daily records: days played and the sign-in cycle, and today's tasks.
    static ::TimeRecord& TimeRecord();
    static ::TaskManager& TaskManager();

    // Services of other subsystems (no-op defaults until installed).
    static GameServices& Services();
    static void SetServices(std::unique_ptr<GameServices> services);
    // The frame clock of the game flow; a headless FrameScheduler until the scene installs the engine's.
    static IGameTimers& Timers();
    static void SetTimers(std::shared_ptr<IGameTimers> timers);
    // The board registers itself here when created and clears the slot when it goes.
    static IBoardLink* Board();
    static void SetBoard(IBoardLink* board);

    // Drops every manager (tests, and the simulator between levels): the next access makes new ones.
    static void Reset();
};
