/*
 * Passes log calls that are already type-erased on to spdlog's default logger, which Init replaces
 * with a coloured stderr one. The on/off switch is tested by the header's templates, not by Write,
 * and goes back to on with every process-state reset.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/ProcessState.h"

namespace engine::Log {

namespace {
std::atomic<bool> gEnabled{true};
const bool gEnabledKept = ProcessState::Register(
    "engine::Log switch", [] { gEnabled = true; }, ResetOrder::kEngine);

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
} // namespace

void SetEnabled(bool enabled) { gEnabled = enabled; }
bool Enabled() { return gEnabled; }

void Write(Level level, fmt::string_view format, fmt::format_args args) {
    auto logger = spdlog::default_logger_raw();
    auto spdLevel = ToSpd(level);
    // The level is tested before formatting, so a dropped debug line costs no string building.
    if (!logger->should_log(spdLevel)) return;
    logger->log(spdLevel, fmt::vformat(format, args));
}

void Init() {
    // spdlog throws when a logger name is registered twice, so a second call must return before
    // creating it.
    static bool done = false;
    if (done) return;
    done = true;
    // Logs go to stderr so that tools can print clean JSON on stdout.
    auto logger = spdlog::stderr_color_mt("bubblebay");
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    spdlog::set_default_logger(logger);
    const char* level = std::getenv("BUBBLEBAY_LOG");
    spdlog::set_level(level && std::strcmp(level, "debug") == 0 ? spdlog::level::debug : spdlog::level::info);
}

} // namespace engine::Log
