#pragma once
// A small software-rendered SDL target and the machine's fonts, for tests that draw text with SdlText.
#include <SDL.h>

#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/SdlInit.h"

namespace testsupport {

struct SoftwareTarget {
    engine::sdl::SdlInit init{0};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The fonts fontconfig finds here, looked up once per test program.
inline const engine::sdl::FontFiles& Fonts() {
    static const engine::sdl::FontFiles files = engine::sdl::FontLocator::Resolve({});
    return files;
}

} // namespace testsupport
