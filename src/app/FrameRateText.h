#pragma once
// A status line that counts frames and shows the frame rate, measured over half-second windows of real
// (unscaled) time; headless runs step a fixed 1/60 s, so they show 60.
#include <string>

#include "engine/scene/Component.h"

namespace bubblebay {

class FrameRateText : public engine::ComponentT<FrameRateText> {
public:
    std::string suffix; // shown after the counters (the language, say)

    static std::string Format(int64_t frame, float fps, const std::string& suffix);

    void Update() override;

private:
    float fps_ = 0;
    double windowTime_ = 0;
    int windowFrames_ = 0;
};

} // namespace bubblebay
