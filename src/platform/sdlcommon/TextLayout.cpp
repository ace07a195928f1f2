/*
 * Splits UTF-8 text into lines, given as byte ranges with measured widths, without copying it.
 * BreakLines cuts at newlines and passes non-empty paragraphs to WrapParagraph when there is a
 * wrap width. That takes the possible breaks from FindBreaks, fills each line with as many
 * stretches as fit, and turns to FitPrefix when even the first is too wide. Positions inside a
 * paragraph are relative to it until `base` is added. NextCodePoint moves at least one byte per
 * call, which is what ends the scanning loops.
 */
#include "platform/sdlcommon/TextLayout.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// In "ab  cd" the break has lineEnd 2 and nextStart 4, so the two spaces belong to neither line.
struct Break {
    std::size_t lineEnd;   // where the line would end (spaces before it trimmed)
    std::size_t nextStart; // where the following line would start (spaces after it skipped)
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool NoBreakBefore(char32_t c) {
    static constexpr char32_t closing[] = {U',',   U'.',   U'!',   U'?',   U';',   U':',   U')',
                                           U']',   U'}',   U'%',   0x3001, 0x3002, 0xFF0C, 0xFF0E,
                                           0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F,
                                           0x3011, 0x300B, 0x3009, 0x2026, 0x30FC};
    return std::find(std::begin(closing), std::end(closing), c) != std::end(closing);
}

bool NoBreakAfter(char32_t c) {
    static constexpr char32_t opening[] = {U'(', U'[', U'{', 0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008};
    return std::find(std::begin(opening), std::end(opening), c) != std::end(opening);
}

// Going back byte by byte is fine in UTF-8: the values of space and tab never occur inside a
// longer sequence.
std::size_t TrimBack(std::string_view s, std::size_t begin, std::size_t end) {
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t'))
        --end;
    return end;
}

// Break opportunities inside one paragraph, in order; the paragraph end is always the last one.
std::vector<Break> FindBreaks(std::string_view para) {
    std::vector<Break> breaks;
    std::size_t pos = 0;
    char32_t prev = 0;
    bool havePrev = false;
    while (pos < para.size()) {
        const std::size_t at = pos;
        const char32_t c = NextCodePoint(para, pos);
        // No break is placed before a space, so a run of spaces gives one break, after its last. A
        // space permits a break even before closing punctuation; the punctuation rules apply only
        // to seams without one.
        if (havePrev && !IsSpace(c)) {
            const bool afterSpace = IsSpace(prev);
            const bool cjkSeam = (IsCjk(prev) || IsCjk(c)) && !NoBreakBefore(c) && !NoBreakAfter(prev);
            if (afterSpace || cjkSeam)
                breaks.push_back({TrimBack(para, 0, at), at});
        }
        prev = c;
        havePrev = true;
    }
    breaks.push_back({TrimBack(para, 0, para.size()), para.size()});
    return breaks;
}

// Marks drawn on the letter before them (Thai vowels and tones, Arabic vowel signs, accents): a cut never
// separates them from it.
bool IsCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06ED) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

// Moves past one letter and the marks on it.
void NextCluster(std::string_view s, std::size_t& pos) {
    NextCodePoint(s, pos);
    while (pos < s.size()) {
        // Looks ahead on a copy, so `pos` stays in front of a letter that is not a mark.
        std::size_t after = pos;
        if (!IsCombiningMark(NextCodePoint(s, after)))
            return;
        pos = after;
    }
}

// Longest prefix of text[begin, end) (at least one letter with its marks) that fits.
std::size_t FitPrefix(std::string_view para, std::size_t begin, std::size_t end, int wrap,
                      const MeasureFn& measure) {
    std::size_t pos = begin;
    NextCluster(para, pos);
    // The first letter is taken without measuring. Even a box narrower than one letter therefore
    // uses up some text, and WrapParagraph always moves on.
    std::size_t best = std::min(pos, end);
    while (pos < end) {
        std::size_t next = pos;
        NextCluster(para, next);
        if (measure(para.substr(begin, next - begin)) > wrap)
            break;
        best = next;
        pos = next;
    }
    return best;
}

void WrapParagraph(std::string_view para, std::size_t base, int wrap, const MeasureFn& measure,
                   std::vector<TextLine>& lines) {
    const std::vector<Break> breaks = FindBreaks(para);
    std::size_t start = 0;
    const Break* lastFit = nullptr;
    std::size_t i = 0;
    while (i < breaks.size()) {
        const Break& b = breaks[i];
        // The last break is exempt, so a paragraph of only spaces still gets its line.
        if (b.lineEnd <= start && b.nextStart < para.size()) { // nothing but spaces since the line start
            ++i;
            continue;
        }
        const int w = measure(para.substr(start, b.lineEnd - start));
        if (w <= wrap) {
            lastFit = &b;
            ++i;
            // A fitting stretch is only remembered, as the next may fit too; at the last break
            // there is none, so the line is written here.
            if (i == breaks.size())
                lines.push_back({base + start, base + b.lineEnd, w});
            continue;
        }
        // `i` stays put, so the break that was too far is tried again from the new start. At one
        // unit per byte and wrap 5, "aa bb cc" fails at 8, writes bytes 0 to 5, restarts at 6 and
        // then writes 6 to 8.
        if (lastFit) {
            lines.push_back({base + start, base + lastFit->lineEnd,
                             measure(para.substr(start, lastFit->lineEnd - start))});
            start = lastFit->nextStart;
        } else {
            const std::size_t cut = FitPrefix(para, start, b.lineEnd, wrap, measure);
            lines.push_back({base + start, base + cut, measure(para.substr(start, cut - start))});
            start = cut;
            while (start < para.size() && (para[start] == ' ' || para[start] == '\t'))
                ++start;
        }
        lastFit = nullptr;
        if (start >= b.lineEnd && b.nextStart >= para.size())
            break; // the rest was trailing spaces
    }
}

} // namespace

char32_t NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // `pos` must be inside the text. On an error only one byte is passed over, so decoding picks
    // up again at the next valid lead byte.
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + extra >= s.size()) { // truncated sequence
        ++pos;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E3 81 82 goes from 3 to 0xC1 to 0x3042.
        c = (c << 6) | (byte(pos + k) & 0x3F);
    }
    pos += extra + 1;
    return c;
}

bool IsCjk(char32_t c) {
    // These wide ranges take in punctuation and full-width forms too, which is why FindBreaks also
    // checks NoBreakBefore and NoBreakAfter.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<TextLine> BreakLines(std::string_view text, int wrapWidth, const MeasureFn& measure) {
    std::vector<TextLine> lines;
    std::size_t begin = 0;
    // Runs once more after the last newline, so empty text gives one empty line and a final '\n'
    // adds one. For "a\r\nb" the lines are bytes 0 to 1 and 3 to 4.
    while (true) {
        const std::size_t nl = text.find('\n', begin);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::size_t paraEnd = end;
        if (paraEnd > begin && text[paraEnd - 1] == '\r')
            --paraEnd;
        const std::string_view para = text.substr(begin, paraEnd - begin);
        if (wrapWidth <= 0 || para.empty()) {
            lines.push_back({begin, paraEnd, para.empty() ? 0 : measure(para)});
        } else {
            WrapParagraph(para, begin, wrapWidth, measure, lines);
        }
        if (nl == std::string_view::npos)
            break;
        begin = nl + 1;
    }
    return lines;
}

} // namespace engine::sdl
