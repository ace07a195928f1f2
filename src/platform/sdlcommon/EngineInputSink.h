#pragma once
// Applies platform events to the engine: the primary pointer, keys and text to Input (queued there and
// taken by the next frame's input phase), focus and quit to the current World.
#include "engine/input/Input.h"
#include "platform/sdlcommon/PlatformEvent.h"

namespace engine::sdl {

class EngineInputSink : public IInputSink {
public:
    // The world's own frame start begins the input frame; nothing to do here.
    void BeginFrame() override {}
    void OnEvent(const PlatformEvent& event) override;
};

// The engine key for an SDL key code (Key::None for keys the game has no name for).
Key KeyFromSdl(int32_t sdlKey);

} // namespace engine::sdl
