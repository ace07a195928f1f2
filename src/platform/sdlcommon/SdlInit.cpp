#include "platform/sdlcommon/SdlInit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine::sdl {

SdlInit::SdlInit(uint32_t subsystems) : subsystems_(subsystems) {
    SDL_SetMainReady();
    if (SDL_InitSubSystem(subsystems) != 0) {
        Log::Error("SDL: could not start subsystems {:#x}: {}", subsystems, SDL_GetError());
        return;
    }
    sdlUp_ = true;
    if (TTF_Init() != 0) {
        Log::Error("SDL: could not start the font library: {}", TTF_GetError());
        return;
    }
    ttfUp_ = true;
    // PNG is the one format the game ships; other formats load if the library has them built in.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Warn("SDL: PNG support missing in the image library: {}", IMG_GetError());
    }
    ok_ = true;
}

SdlInit::~SdlInit() {
    if (ttfUp_)
        TTF_Quit();
    if (sdlUp_)
        SDL_QuitSubSystem(subsystems_);
}

} // namespace engine::sdl
