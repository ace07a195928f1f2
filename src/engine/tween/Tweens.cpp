#include "engine/tween/Tweens.h"

#include "engine/core/ProcessState.h"

namespace engine {

TweenManager& Tweens::Main() {
    static TweenManager manager;
    // Before the other engine holders: a killed tween's callbacks may still reach them.
    static const bool kept = ProcessState::Register(
        "engine::Tweens main manager",
        [] {
            Main().KillAll();
            Main().SetRandomSource(nullptr);
            Main().SetRandomSeed(TweenManager::kDefaultRandomSeed);
        },
        ResetOrder::kEngine - 10);
    (void)kept;
    return manager;
}

} // namespace engine
