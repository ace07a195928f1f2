#pragma once
// The one logger of the game. Everything logs through these calls; nothing prints secrets.
// Only the light formatting header is included here: the logging backend stays inside Log.cpp,
// which keeps every file that logs cheap to compile.
#include <fmt/core.h>

namespace engine::Log {

enum class Level { Debug, Info, Warn, Error };

// The game may switch logging off after start-up; tests and headless runs keep it on.
void SetEnabled(bool enabled);
bool Enabled();
// Debug lines are off unless BUBBLEBAY_LOG=debug is set.
void Init();
void Write(Level level, fmt::string_view format, fmt::format_args args);

template <typename... Args> void Debug(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Write(Level::Debug, f, fmt::make_format_args(args...));
}
template <typename... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Write(Level::Info, f, fmt::make_format_args(args...));
}
template <typename... Args> void Warn(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Write(Level::Warn, f, fmt::make_format_args(args...));
}
template <typename... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled()) Write(Level::Error, f, fmt::make_format_args(args...));
}

} // namespace engine::Log
