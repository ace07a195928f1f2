#pragma once
// Where the running program is, so an installed game finds what was installed beside it, and the name it
// shows in process lists.
#include <filesystem>

namespace engine::sdl {

// The folder the running program is in (SDL_GetBasePath); empty when the system cannot tell.
std::filesystem::path ProgramFolder();
// The installed game's assets: `fromProgram` (e.g. "../share/bubblebay/assets") below the program's
// folder; empty when the program's folder is unknown.
std::filesystem::path InstalledAssets(const std::filesystem::path& fromProgram);
// Tells the resources about the installed assets of this install layout (looked at before the build's).
void UseInstalledAssets();
// Gives the process this name in process lists and for signals by name (Linux; a no-op elsewhere).
void NameProcess(const char* name);

} // namespace engine::sdl
