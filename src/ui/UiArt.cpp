/*
 * Keeps one picture source for the whole process; with no source set, or for an empty name, Get
 * returns an empty sprite without a lookup.
 */
#include "ui/UiArt.h"

#include <utility>

#include "engine/core/ProcessState.h"

namespace UiArt {

namespace {
Source& Current() {
    static Source source;
    // Being static, this registers the reset on the first call only.
    static const bool kept = engine::ProcessState::Register(
        "UiArt source", [] { Current() = nullptr; }, engine::ResetOrder::kGame);
    (void)kept;
    return source;
}
} // namespace

engine::Sprite Get(std::string_view name) {
    return Current() && !name.empty() ? Current()(name) : engine::Sprite{};
}

void SetSource(Source source) {
    Current() = std::move(source);
}

} // namespace UiArt
