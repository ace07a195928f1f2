#pragma once
// The one logger of the game. Everything logs through these calls; nothing prints secrets.
#include <spdlog/spdlog.h>

namespace engine::Log {

// The game may switch logging off after start-up; tests and headless runs keep it on.
void SetEnabled(bool enabled);
bool Enabled();
// Debug lines are off unless BUBBLEBAY_LOG=debug is set.
void Init();

template <typename... Args> void Debug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    if (Enabled()) spdlog::debug(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Info(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    if (Enabled()) spdlog::info(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Warn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    if (Enabled()) spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <typename... Args> void Error(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    if (Enabled()) spdlog::error(fmt, std::forward<Args>(args)...);
}

} // namespace engine::Log
