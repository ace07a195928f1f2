// Fonts found through fontconfig, text measurement and the text picture cache.
#include <gtest/gtest.h>

#include <memory>

#include <SDL.h>

#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/SdlInit.h"
#include "platform/sdlcommon/SdlText.h"
#include "support/SoftwareTextTarget.h"

using namespace engine;
using namespace engine::sdl;

namespace {

using testsupport::Fonts;
using testsupport::SoftwareTarget;

// Fields not set here keep the TextStyle defaults, so tests that need wrapping, line spacing or an
// outline change those fields on the returned copy.
TextStyle Style(float px, FontFamily family = FontFamily::Latin) {
    TextStyle s;
    s.pixelSize = px;
    s.family = family;
    return s;
}

// GoogleTest builds a new fixture for each test, so the picture cache and its counters start fresh
// every time. The target is declared before the text because the SdlText constructor needs its
// renderer.
class SdlTextTest : public ::testing::Test {
protected:
    SoftwareTarget target;
    std::unique_ptr<SdlText> text = std::make_unique<SdlText>(target.renderer, Fonts());
    // Ends the SdlText while the renderer it was given still exists.
    void TearDown() override { text.reset(); }
};

TEST(SdlFonts, FindsTheGameFontsAndRefusesLookAlikes) {
    const auto dejavu = FontLocator::Find("DejaVu Sans");
    ASSERT_TRUE(dejavu.has_value());
    // Fontconfig matching normally offers the nearest substitute for a family it lacks, so getting
    // a result proves little. Checking the file name shows that the requested family was really
    // found.
    EXPECT_NE(dejavu->path.find("DejaVuSans"), std::string::npos);
    const auto cjk = FontLocator::Find("Noto Sans CJK SC");
    ASSERT_TRUE(cjk.has_value());
    EXPECT_NE(cjk->path.find("CJK"), std::string::npos);
    EXPECT_FALSE(FontLocator::Find("No Such Family 12345").has_value());
    // The second argument asks for bold. A silent return of the regular file would give the same
    // path and fail below.
    const auto bold = FontLocator::Find("DejaVu Sans", true);
    ASSERT_TRUE(bold.has_value());
    EXPECT_NE(bold->path, dejavu->path);
}

TEST(SdlFonts, MissingFamiliesFallBackToTheNextChoiceOrTheOtherFamily) {
    FontChoice choice;
    choice.latin = {"No Such Family 12345", "DejaVu Sans"};
    choice.cjk = {"No Such Family 67890"};
    // This path does not exist, so it has to be passed over in favour of the family list, where
    // the first name fails as well and the second is taken.
    choice.latinPath = "/nonexistent/font.ttf";
    const FontFiles files = FontLocator::Resolve(choice);
    ASSERT_TRUE(files.latin.has_value());
    EXPECT_EQ(files.latin->family, "DejaVu Sans");
    ASSERT_TRUE(files.cjk.has_value()); // borrowed from Latin so text still shows
    EXPECT_EQ(files.cjk->path, files.latin->path);
}

TEST_F(SdlTextTest, MeasureGrowsWithTextAndSizeAndWraps) {
    const Vec2 small = text->Measure("Hello world", Style(20), 0);
    const Vec2 big = text->Measure("Hello world", Style(40), 0);
    EXPECT_GT(small.x, 50);
    // Twice the pixel size should give about twice the width. The tolerance accepts ratios from
    // 1.75 to 2.25, since glyph widths need not scale exactly.
    EXPECT_NEAR(big.x / small.x, 2.0f, 0.25f);
    EXPECT_GT(big.y, small.y);
    TextStyle wrapping = Style(20);
    wrapping.wrap = true;
    // At 70% of the one-line width the two words no longer fit side by side, so the text must
    // become narrower and nearly twice as high.
    const Vec2 wrapped = text->Measure("Hello world", wrapping, small.x * 0.7f);
    EXPECT_LT(wrapped.x, small.x);
    EXPECT_GT(wrapped.y, small.y * 1.8f);
    // The preferred width is that of the unwrapped line, even when the style has wrapping on.
    EXPECT_FLOAT_EQ(text->PreferredWidth("Hello world", wrapping), small.x);
    TextStyle spaced = wrapping;
    spaced.lineSpacing = 2;
    EXPECT_GT(text->Measure("Hello world", spaced, small.x * 0.7f).y, wrapped.y * 1.3f);
    // Empty text has no height either, not the height of one blank line.
    EXPECT_EQ(text->Measure("", Style(20), 0), Vec2{});
}

TEST_F(SdlTextTest, ChineseInTheLatinFamilyUsesTheChineseFont) {
    EXPECT_EQ(text->CoveringFamily(FontFamily::Latin, "Hello"), FontFamily::Latin);
    EXPECT_EQ(text->CoveringFamily(FontFamily::Latin, "简体中文"), FontFamily::Cjk);
    EXPECT_EQ(text->CoveringFamily(FontFamily::Cjk, "English"), FontFamily::Cjk);
    // Cyrillic stays with the Latin family, so being outside ASCII is not enough to cause a
    // switch.
    EXPECT_EQ(text->CoveringFamily(FontFamily::Latin, "Русский язык"), FontFamily::Latin);
    EXPECT_GT(text->Measure("简体中文", Style(30), 0).x, 100);
}

TEST_F(SdlTextTest, ArabicLettersJoinAndLatinIsUnchanged) {
    // Joined letters are narrower than the same letters standing alone.
    const std::string_view letters[] = {"ع", "ر", "ب", "ي"};
    // Each letter is measured in a call of its own, where it has no neighbour to join. These are
    // the same four letters that make up the word measured below.
    float alone = 0;
    for (std::string_view l : letters)
        alone += text->Measure(l, Style(48), 0).x;
    const float joined = text->Measure("عربي", Style(48), 0).x;
    // Without this check a failed measurement of zero would pass the comparison that follows.
    EXPECT_GT(joined, 0);
    EXPECT_LT(joined, alone * 0.9f);
}

TEST_F(SdlTextTest, SharedFontIsBackToLeftToRightAfterArabic) {
    // This test compares fillPixels, so it uses its own SdlText with the third argument set
    // instead of the fixture's.
    SdlText kept(target.renderer, Fonts(), true);
    const TextPicture* first = kept.Picture("Lo", Style(30), 0, 1.0f);
    ASSERT_NE(first, nullptr);
    // A copy is needed because the picture behind the pointer is dropped by the loop below, after
    // which the pointer must not be read.
    const std::vector<uint32_t> before = first->fillPixels;
    ASSERT_FALSE(before.empty());
    ASSERT_NE(kept.Picture("عربي", Style(30), 0, 1.0f), nullptr); // same font object, right to left
    for (int i = 0; i < 700; ++i)
        kept.EndFrame(); // drop the cached "Lo"
    // Drawn anew because the old entry has expired. A cached picture would return the old pixels
    // and hide a text direction left over from the Arabic word.
    const TextPicture* again = kept.Picture("Lo", Style(30), 0, 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fillPixels, before); // "oL" would differ
}

TEST_F(SdlTextTest, PicturesAreCachedAcrossColourAndDroppedWhenUnused) {
    const TextPicture* first = text->Picture("Score 1500", Style(24), 0, 1.0f);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->width, 0);
    EXPECT_EQ(text->Picture("Score 1500", Style(24), 0, 1.0f), first);
    // The first request was the miss and the repeated one the hit, which also returned the same
    // pointer.
    EXPECT_EQ(text->hits(), 1);
    EXPECT_EQ(text->misses(), 1);
    // Another size (a different output scale) is another picture.
    const TextPicture* scaled = text->Picture("Score 1500", Style(24), 0, 0.5f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_LT(scaled->width, first->width);
    TextStyle outlined = Style(24);
    outlined.outlineWidth = 2;
    const TextPicture* withOutline = text->Picture("Score 1500", outlined, 0, 1.0f);
    ASSERT_NE(withOutline, nullptr);
    EXPECT_NE(withOutline->outline, nullptr);
    EXPECT_EQ(withOutline->outlineWidth, 2);
    // Three entries: plain at scale 1, plain at scale 0.5, and outlined at scale 1.
    EXPECT_EQ(text->pictureCount(), 3);
    // With no request in 700 frames, every entry expires. The pointers obtained above must not be
    // used after this.
    for (int i = 0; i < 700; ++i)
        text->EndFrame();
    EXPECT_EQ(text->pictureCount(), 0);
    EXPECT_EQ(text->Picture("", Style(24), 0, 1.0f), nullptr);
}

TEST_F(SdlTextTest, PicturesInUseSurviveWhileManyOthersComeAndGo) {
    // Multiplying the frame by 1000 keeps the names distinct, as in n0 to n119 and then n1000 to
    // n1119. Five frames thus ask for 600 passing pictures plus the one that is requested in every
    // frame.
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_NE(text->Picture("kept", Style(16), 0, 1.0f), nullptr);
        for (int i = 0; i < 120; ++i)
            text->Picture("n" + std::to_string(frame * 1000 + i), Style(16), 0, 1.0f);
        text->EndFrame();
    }
    // The limit allows 256 entries plus one frame's 121 requests, 377 in all, well below the 601
    // distinct pictures requested.
    EXPECT_LE(text->pictureCount(), 256 + 121);
    // Clearing the counters makes the next check exact: one hit means the picture was still
    // cached.
    text->ResetCounters();
    text->Picture("kept", Style(16), 0, 1.0f);
    EXPECT_EQ(text->hits(), 1);
}

TEST(SdlTextNoFont, WithoutAnyFontTextDrawsNothingAndMeasuresZero) {
    SoftwareTarget target;
    // Default FontFiles name neither a Latin nor a CJK file. Construction must still work, with
    // callers getting nullptr or a zero size.
    SdlText text(target.renderer, FontFiles{});
    EXPECT_FALSE(text.HasFont());
    EXPECT_EQ(text.Picture("Hello", Style(20), 0, 1.0f), nullptr);
    EXPECT_EQ(text.Measure("Hello", Style(20), 0), Vec2{});
}

} // namespace
