/*
 * Keeps three on/off switchers and the audio manager's settings in step, in both directions. Show
 * copies the manager's flags into the switchers. Handle goes the other way: it flips the clicked
 * switcher first and passes the state it then reads to the manager. The switcher's index therefore
 * decides the new setting, so Show has to run before clicks are taken.
 */
#include "ui/SoundSwitches.h"

#include "audio/AudioManager.h"
#include "components/UISwitchChild.h"
#include "engine/scene/World.h"

namespace SoundSwitches {

namespace {

UISwitchChild* Switch(engine::World& world, engine::NodeId id) {
    engine::Node* n = world.Resolve(id);
    return n ? n->GetComponent<UISwitchChild>() : nullptr;
}

void ShowOne(engine::World& world, engine::NodeId id, bool on) {
    if (UISwitchChild* sw = Switch(world, id))
        sw->SetIndex(on ? 0 : 1);
}

// Flips the switcher; whether it now reads "on".
bool Flip(engine::World& world, engine::NodeId id) {
    UISwitchChild* sw = Switch(world, id);
    if (!sw)
        return false;
    // Index 0 becomes 1 and reads off; 1, or any other value, becomes 0 and reads on.
    sw->SetIndex(sw->index() == 0 ? 1 : 0);
    return sw->index() == 0;
}

} // namespace

void Show(engine::World& world, const Ids& ids) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    ShowOne(world, ids.scMusic, audio->canPlayMusic);
    ShowOne(world, ids.scSound, audio->canPlaySound);
    ShowOne(world, ids.scShake, audio->canPlayerShake);
}

bool Handle(engine::World& world, const Ids& ids, std::string_view buttonName) {
    // Without an audio manager the switcher still flips and the click still counts as handled.
    AudioManager* audio = AudioManager::Instance();
    if (buttonName == "scMusic") {
        const bool on = Flip(world, ids.scMusic);
        if (audio)
            audio->SetMusicOpen(on, true);
    } else if (buttonName == "scSound") {
        const bool on = Flip(world, ids.scSound);
        if (audio)
            audio->SetSoundOpen(on);
    } else if (buttonName == "scShake") {
        const bool on = Flip(world, ids.scShake);
        if (audio)
            audio->SetShakeOpen(on, true);
    } else {
        return false;
    }
    return true;
}

} // namespace SoundSwitches
