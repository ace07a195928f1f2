/*
 * Keeps the process's current text measurer and implements two kinds: one forwards to a render
 * backend, the other estimates from fixed character widths. The estimate is in place from first
 * use and comes back after a reset.
 */
#include "engine/ui/TextMeasurer.h"

#include <algorithm>
#include <vector>

#include "engine/core/ProcessState.h"
#include "engine/render/IRenderBackend.h"

namespace engine::ui {

namespace {

std::shared_ptr<ITextMeasurer>& Slot() {
    static std::shared_ptr<ITextMeasurer> slot = std::make_shared<MonospaceTextMeasurer>();
    // The measurer may measure with a render backend: it must not outlive a test's or a run's platform.
    static const bool kept = ProcessState::Register(
        "engine::ui::TextMeasurer", [] { TextMeasurer::Set(nullptr); }, ResetOrder::kEngine);
    (void)kept;
    return slot;
}

// One code point of UTF-8 (malformed bytes count one each) and whether it is a wide character.
bool NextChar(std::string_view s, size_t& i, bool& wide, bool& space) {
    if (i >= s.size())
        return false;
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, so the index never runs past
    // the end.
    if (i + len > s.size())
        len = 1;
    // Decided by byte count alone: three bytes or more take a full em, accented Latin letters with
    // two do not.
    wide = len >= 3;
    space = c == ' ';
    i += len;
    return true;
}

} // namespace

Vec2 BackendTextMeasurer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    return backend_.MeasureText(text, style, wrapWidth);
}

float BackendTextMeasurer::PreferredWidth(std::string_view text, const TextStyle& style) {
    return backend_.PreferredWidth(text, style);
}

float MonospaceTextMeasurer::PreferredWidth(std::string_view text, const TextStyle& style) {
    return MeasureText(text, TextStyle{style.family, style.pixelSize, style.align, false, style.lineSpacing},
                       0)
        .x;
}

// `line` holds what is placed and `word` what may still move down. At size 10, advance 0.5 and
// width 40, "hello you" places 30 including the space; the "u" would reach 45, so "you" starts
// line two. The result is 30 by 24 at spacing 1.
Vec2 MonospaceTextMeasurer::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    const float em = style.pixelSize;
    const bool wrap = style.wrap && wrapWidth > 0;
    float widest = 0, line = 0, word = 0;
    int lines = text.empty() ? 0 : 1;
    size_t i = 0;
    bool wide = false, space = false;
    auto endLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    while (i < text.size()) {
        if (text[i] == '\n') {
            line += word;
            word = 0;
            ++i;
            endLine();
            continue;
        }
        NextChar(text, i, wide, space);
        const float w = em * (wide ? 1.0f : advance_);
        if (space) {
            line += word;
            word = 0;
            // A space that does not fit is dropped at the line's end.
            if (!wrap || line + w <= wrapWidth)
                line += w;
            continue;
        }
        // An overlong word on an empty line is not split; it sticks out.
        if (wrap && line > 0 && line + word + w > wrapWidth) {
            endLine();
        }
        word += w;
        // Placed at once, so text without spaces can break between wide characters.
        if (wide) {
            line += word;
            word = 0;
        }
    }
    line += word;
    widest = std::max(widest, line);
    return {widest, static_cast<float>(lines) * em * 1.2f * style.lineSpacing};
}

// The reference is good only while this measurer stays owned; Set may destroy it, so ask again for
// each use.
ITextMeasurer& TextMeasurer::Get() {
    return *Slot();
}

void TextMeasurer::Set(std::shared_ptr<ITextMeasurer> measurer) {
    Slot() = measurer ? std::move(measurer) : std::make_shared<MonospaceTextMeasurer>();
}

void TextMeasurer::UseBackend(IRenderBackend& backend) {
    Set(std::make_shared<BackendTextMeasurer>(backend));
}

} // namespace engine::ui
