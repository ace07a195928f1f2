#pragma once
// The screens of the "Game" scene without the board: the window templates on the manager, the screens'
// services, a game session inside a level, the offline overseas service (its videos pay at once) and a
// stand-in board that records what the flow asks of it. Every raised event is recorded.
#include <memory>
#include <string>
#include <vector>

#include "board/BoardLink.h"
#include "game/App.h"
#include "game/ConfigManager.h"
#include "game/EngineTimers.h"
#include "game/GameData.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/GameMainLayout.h"
#include "ui/ScreenServices.h"
#include "ui/UiTestWorld.h"
#include "ui/WindowTemplates.h"

namespace uitest {

struct FakeBoard : IBoardLink {
    bool waiting = false;
    int starts = 0, resets = 0, continues = 0;
    void StartGame() override { ++starts; }
    void ResetGame() override { ++resets; }
    void ContinueGame() override { ++continues; }
    bool IsWaitingForRefill() const override { return waiting; }
    void EndRefillWait() override { waiting = false; }
};

class ScreensTestWorld : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        OverSeaSDK::OverSeaSDKManager::Use(OverSeaSDK::E_ServiceKind::Offline);
        App::SetServices(std::make_unique<ScreenServices>());
        App::SetTimers(std::make_shared<EngineTimers>(*world));
        App::SetBoard(&board);
        App::ConfigManager().SetCustomLevel(CSVLevelData{0, 20, std::string(55, 'a')});
        GameEvents::SetRaiseObserver([this](std::string_view name, const std::string& payload) {
            events.push_back(payload.empty() ? std::string(name) : std::string(name) + "(" + payload + ")");
        });
        ui::RegisterWindowTemplates(*manager);
        ui::RegisterGameMainTemplate(*manager);
        session = std::make_unique<GameManager>();
        session->OnEnable();
        session->SetGameStatus(GameState::start); // inside a level
    }
    // The rest goes with the process reset of UiTestWorld.
    void TearDown() override {
        session.reset();
        UiTestWorld::TearDown();
    }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
    void ClearEvents() { events.clear(); }

    FakeBoard board;
    std::unique_ptr<GameManager> session;
    std::vector<std::string> events;
};

} // namespace uitest
