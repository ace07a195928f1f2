#pragma once
// The game's one tween manager and shorthands for it. The World steps it once per frame in its systems
// phase once InstallTweens (TweenSystem.h) has been called; tests may use their own TweenManager instead.
#include "engine/tween/TweenManager.h"

#include <utility>

namespace engine {

struct Tweens {
    static TweenManager& Main();

    static int Kill(const void* id, bool complete = false) { return Main().Kill(id, complete); }
    static bool IsTweening(const void* id) { return Main().IsTweening(id); }
    static SequenceHandle NewSequence() { return Main().NewSequence(); }
    template <class... A> static TweenHandle To(A&&... args) { return Main().To(std::forward<A>(args)...); }
    template <class... A> static TweenHandle FromTo(A&&... args) {
        return Main().FromTo(std::forward<A>(args)...);
    }
};

} // namespace engine
