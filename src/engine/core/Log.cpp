#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine::Log {

namespace {
std::atomic<bool> gEnabled{true};
}

void SetEnabled(bool enabled) { gEnabled = enabled; }
bool Enabled() { return gEnabled; }

void Init() {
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
