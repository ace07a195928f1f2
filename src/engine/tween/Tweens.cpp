#include "engine/tween/Tweens.h"

namespace engine {

TweenManager& Tweens::Main() {
    static TweenManager manager;
    return manager;
}

} // namespace engine
