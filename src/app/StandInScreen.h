#pragma once
// What the publisher SDK stand-in has "on screen": on a phone the SDK covers the game with its own
// advert or page; on the desktop this overlay stands in for it, so a player sees that a video is
// playing (with its countdown) instead of a game that seems to ignore the tap. It covers every window
// and takes the touches meant for the game until the advert ends.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "platform/sdk/StandInSdk.h"

namespace bubblebay {

class StandInScreen : public engine::ComponentT<StandInScreen> {
public:
    // Where the stand-in's state comes from (the running stand-in's State()).
    std::function<engine::standin::StandInState()> state;

    void Awake() override;
    void Update() override;

    // The lines shown for a state; empty when nothing of the SDK is on screen.
    static std::string Title(const engine::standin::StandInState& s);
    static std::string Note(const engine::standin::StandInState& s);
    static int SecondsLeft(const engine::standin::StandInState& s);

private:
    void Build();
    engine::NodeId panel_{};
    engine::NodeId title_{};
    engine::NodeId countdown_{};
    engine::NodeId note_{};
};

// Makes the overlay on a node that outlives scene changes, fed by `sdk` (which must outlive it).
void InstallStandInScreen(engine::World& world, const engine::standin::StandInSdk& sdk);

} // namespace bubblebay
