#pragma once
// Shared by the fuzz targets: the game's log is silenced (a target runs millions of inputs), and a broken
// property stops the run with the reason, so the fuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() {
    static const bool done = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(cond)                                                                                    \
    do {                                                                                                    \
        if (!(cond))                                                                                        \
            ::fuzz::Broken(#cond, __FILE__, __LINE__);                                                      \
    } while (0)
