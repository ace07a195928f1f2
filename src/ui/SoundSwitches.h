#pragma once
// The music, sound and vibration switches shared by the settings dialogs: three index switchers
// ("scMusic", "scSound", "scShake"), 0 on and 1 off.
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {
class World;
}

namespace SoundSwitches {

struct Ids {
    engine::NodeId scMusic, scSound, scShake;
};

// Each switcher shows the player's switch.
void Show(engine::World& world, const Ids& ids);
// For a click on one of the switches: flips it and switches the player's setting; false for any other name.
bool Handle(engine::World& world, const Ids& ids, std::string_view buttonName);

} // namespace SoundSwitches
