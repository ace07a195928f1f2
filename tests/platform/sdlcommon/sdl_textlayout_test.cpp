// Line breaking with a fake measure: ASCII 10 px a character, everything else 20 px.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdlcommon/TextLayout.h"

using namespace engine::sdl;

namespace {

// NextCodePoint moves pos forward, which is what ends the loop. Combining marks count 20 px like
// any other character outside ASCII, so "关 5" is 20 + 10 + 10 = 40.
int FakeWidth(std::string_view s) {
    int w = 0;
    std::size_t pos = 0;
    while (pos < s.size())
        w += NextCodePoint(s, pos) < 0x80 ? 10 : 20;
    return w;
}

// Turns the byte ranges from BreakLines back into strings. It also checks that each reported width
// matches the text in the range, so spaces dropped at a break must not be counted.
std::vector<std::string> Lines(std::string_view text, int wrap) {
    std::vector<std::string> out;
    for (const TextLine& l : BreakLines(text, wrap, FakeWidth)) {
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
        EXPECT_EQ(l.width, FakeWidth(out.back())) << out.back();
    }
    return out;
}

using V = std::vector<std::string>;

} // namespace

// A wrap of 0 means no width limit. The name becomes part of the test name, so it must be unique
// and made of letters, digits or underscores.
struct BreakCase {
    const char* name;
    const char* text;
    int wrap;
    V lines;
};
// GoogleTest finds this overload by argument type and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class SdlTextLayout : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SdlTextLayout, BreaksAsExpected) {
    EXPECT_EQ(Lines(GetParam().text, GetParam().wrap), GetParam().lines);
}

// A line may fill the width exactly: "one two" is 70 px and fits in 70. At 60 px "恭喜过" would fit,
// but "。" may not start a line, so "过" moves down with it. At 70 px "恭喜「" would fit at 60, but the
// bracket may not end a line. Marks stay with their letter even when too wide: the Thai cluster is
// three code points, 60 px, and remains whole at 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlTextLayout,
    ::testing::Values(BreakCase{"NoWrap", "one two three", 0, V{"one two three"}},
                      BreakCase{"HardBreaks", "a\nbb\r\n\nc", 0, V{"a", "bb", "", "c"}},
                      BreakCase{"WrapsAtSpaces", "one two three", 70, V{"one two", "three"}},
                      BreakCase{"ExactFit", "one two", 70, V{"one two"}},
                      BreakCase{"SpacesRunDropped", "one    two", 40, V{"one", "two"}},
                      BreakCase{"LongWordIsCut", "abcdefghij", 40, V{"abcd", "efgh", "ij"}},
                      BreakCase{"CutThenWordsAgain", "abcdefg hi", 50, V{"abcde", "fg hi"}},
                      BreakCase{"ChineseBreaksAnywhere", "恭喜过关获得", 60, V{"恭喜过", "关获得"}},
                      BreakCase{"NoBreakBeforeClosingPunctuation", "恭喜过。关", 60, V{"恭喜", "过。关"}},
                      BreakCase{"NoBreakAfterOpeningBracket", "恭喜「过关", 70, V{"恭喜", "「过关"}},
                      BreakCase{"MixedLatinAndChinese", "Level 关卡 5", 90, V{"Level 关", "卡 5"}},
                      BreakCase{"WrapInsideParagraphs", "aa bb\ncc dd", 20, V{"aa", "bb", "cc", "dd"}},
                      BreakCase{"TrailingSpaces", "ab   ", 30, V{"ab"}},
                      BreakCase{"OnlySpaces", "   ", 30, V{""}},
                      BreakCase{"NarrowerThanOneCharacter", "ab", 5, V{"a", "b"}},
                      BreakCase{"CutKeepsThaiMarksOnTheirLetter", "กี่กี่", 50, V{"กี่", "กี่"}},
                      BreakCase{"CutKeepsArabicVowelSignsOnTheirLetter", "شُكرًا", 50, V{"شُ", "ك", "رً", "ا"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlTextLayoutUtf8, MalformedBytesAreReplacedOneByOne) {
    // The first two bytes announce a third that never comes, and 0xFF is never valid in UTF-8.
    // Each of the three bytes yields its own U+FFFD, and decoding resumes at "b".
    const std::string bad = "a\xE4\xBD" // truncated three-byte sequence
                            "\xFF"
                            "b";
    std::size_t pos = 0;
    std::vector<char32_t> cps;
    while (pos < bad.size())
        cps.push_back(NextCodePoint(bad, pos));
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xFFFD, 0xFFFD, 0xFFFD, U'b'}));
    pos = 0;
    EXPECT_EQ(NextCodePoint("你", pos), U'你');
    // The position advances by the bytes consumed, three for this character, not by one per
    // character.
    EXPECT_EQ(pos, 3u);
    EXPECT_TRUE(IsCjk(U'你'));
    EXPECT_FALSE(IsCjk(U'é'));
}
