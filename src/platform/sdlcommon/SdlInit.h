#pragma once
// Keeps SDL subsystems, SDL2_ttf and SDL2_image initialised while any owner holds one. The libraries count
// their own initialisations, so several owners (window, headless surface, tests) can coexist.
#include <cstdint>

namespace engine::sdl {

class SdlInit {
public:
    // `subsystems` are SDL_INIT_* flags; 0 is enough for software surfaces, fonts and images.
    explicit SdlInit(uint32_t subsystems = 0);
    ~SdlInit();
    SdlInit(const SdlInit&) = delete;
    SdlInit& operator=(const SdlInit&) = delete;

    // False when SDL or SDL2_ttf could not start (logged); nothing drawn with it will work.
    bool ok() const { return ok_; }

private:
    uint32_t subsystems_ = 0;
    bool sdlUp_ = false;
    bool ttfUp_ = false;
    bool ok_ = false;
};

} // namespace engine::sdl
