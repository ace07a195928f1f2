/*
 * Keeps one process-wide screen size that starts at the default, changes through SetSize and
 * returns to the default on a process-state reset.
 */
#include "engine/core/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct ScreenSize {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};

ScreenSize& Current() {
    static ScreenSize size;
    // Registered on first use; the reset calls Current() later, once both statics exist.
    static const bool kept = ProcessState::Register(
        "engine::Screen", [] { Current() = {}; }, ResetOrder::kEngine);
    (void)kept;
    return size;
}

} // namespace

int Screen::width() {
    return Current().width;
}
int Screen::height() {
    return Current().height;
}
float Screen::aspect() {
    // The casts avoid integer division: 1080 by 1920 gives 0.5625, not 0.
    return static_cast<float>(Current().width) / static_cast<float>(Current().height);
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warn("Screen: refused size {}x{}, keeping {}x{}", width, height, Current().width,
                  Current().height);
        return;
    }
    Current() = {width, height};
}

} // namespace engine
