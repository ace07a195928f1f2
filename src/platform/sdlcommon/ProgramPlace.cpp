/*
 * Builds the path of the installed assets from the folder SDL reports for the program and hands it
 * to the resources; an unknown folder stays an empty path throughout.
 */
#include "platform/sdlcommon/ProgramPlace.h"

#include <SDL.h>

#include <memory>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "engine/resources/Resources.h"

namespace engine::sdl {

std::filesystem::path ProgramFolder() {
    // SDL allocates this string for the caller, so it has to be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::path();
}

std::filesystem::path InstalledAssets(const std::filesystem::path& fromProgram) {
    const std::filesystem::path folder = ProgramFolder();
    if (folder.empty())
        return {};
    // Purely textual, without a look at the disk: /opt/game/bin/ with ../share/a becomes
    // /opt/game/share/a.
    return (folder / fromProgram).lexically_normal();
}

void UseInstalledAssets() {
    Resources::SetInstalledRoot(InstalledAssets(BB_ASSETS_FROM_PROGRAM));
}

void NameProcess(const char* name) {
#if defined(__linux__)
    prctl(PR_SET_NAME, name, 0, 0, 0);
#else
    (void)name;
#endif
}

} // namespace engine::sdl
