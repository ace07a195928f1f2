/*
 * Adds each frame's unscaled time to a window, works out the rate from it and rewrites the Text on
 * the same node every Update.
 */
#include "app/FrameRateText.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace bubblebay {

namespace {
constexpr double kWindowSeconds = 0.5;
}

std::string FrameRateText::Format(int64_t frame, float fps, const std::string& suffix) {
    std::string line = fmt::format("Frame {}   ·   {} FPS", frame, static_cast<int>(std::lround(fps)));
    if (!suffix.empty())
        line += "   ·   " + suffix;
    return line;
}

void FrameRateText::Update() {
    windowTime_ += engine::Time::unscaledDeltaTime();
    ++windowFrames_;
    // While no rate exists yet, the unfinished window gives one without being reset; 30 frames in
    // 0.5 s make 60.
    if (windowTime_ >= kWindowSeconds || fps_ == 0) {
        if (windowTime_ > 0)
            fps_ = static_cast<float>(windowFrames_ / windowTime_);
        if (windowTime_ >= kWindowSeconds) {
            windowTime_ = 0;
            windowFrames_ = 0;
        }
    }
    if (auto* text = GetComponent<engine::ui::Text>())
        text->SetText(Format(engine::Time::frameCount(), fps_, suffix));
}

} // namespace bubblebay
