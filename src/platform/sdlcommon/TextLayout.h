#pragma once
// Line breaking for text boxes, independent of the font library: the caller gives a width measure.
// Lines break at '\n'; with a wrap width they also break after spaces and between Chinese/Japanese/Korean
// characters (not before closing or after opening punctuation); a word wider than the box is cut.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine::sdl {

struct TextLine {
    std::size_t begin = 0, end = 0; // bytes of the text, end exclusive, trailing spaces dropped when wrapped
    int width = 0;
    bool operator==(const TextLine&) const = default;
};

using MeasureFn = std::function<int(std::string_view)>;

// wrapWidth <= 0: no wrapping (one line per paragraph).
std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const MeasureFn& measure);

// Next code point of UTF-8 text at `pos` (advanced past it). Malformed bytes give U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

bool IsCjk(char32_t c);

} // namespace engine::sdl
