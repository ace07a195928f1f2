// Texts of every language with the installed fonts: every character has a font, each script gets its own
// face (the regional form of Chinese characters too), Arabic is joined and runs right to left, Thai
// marks stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <SDL.h>

#include "i18n/I18N.h"
#include "i18n/I18nTestSupport.h"
#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/SdlInit.h"
#include "platform/sdlcommon/SdlText.h"
#include "support/SoftwareTextTarget.h"
#include "support/LogCapture.h"

namespace {

using engine::CjkVariant;
using engine::TextStyle;
using engine::sdl::FontFace;
using engine::sdl::FontFaceName;
using engine::sdl::FontFiles;
using engine::sdl::FontLocator;
using engine::sdl::SdlInit;
using engine::sdl::SdlText;
using engine::sdl::TextPicture;
using QevUtils::I18n::I18N;
using QevUtils::I18n::LanguageCode;

using testsupport::Fonts;
using testsupport::SoftwareTarget;

TextStyle Style(float px, CjkVariant cjk = CjkVariant::SC) {
    TextStyle s;
    s.pixelSize = px;
    s.cjk = cjk;
    return s;
}

// A picture's coverage as a grid of alpha values.
struct Alpha {
    int w = 0, h = 0;
    std::vector<int> a;
    int At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? a[static_cast<std::size_t>(y * w + x)] : 0; }
    int TopInk() const {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (At(x, y) > 128)
                    return y;
        return h;
    }
};

Alpha AlphaOf(const TextPicture& p) {
    Alpha out{p.width, p.height, {}};
    for (uint32_t px : p.fillPixels)
        out.a.push_back(static_cast<int>(px >> 24));
    return out;
}

// Pictures side by side, left to right, their tops level.
Alpha SideBySide(const std::vector<Alpha>& parts) {
    Alpha out;
    for (const Alpha& p : parts) {
        out.w += p.w;
        out.h = std::max(out.h, p.h);
    }
    out.a.assign(static_cast<std::size_t>(out.w * out.h), 0);
    int x0 = 0;
    for (const Alpha& p : parts) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                out.a[static_cast<std::size_t>(y * out.w + x0 + x)] = p.At(x, y);
        x0 += p.w;
    }
    return out;
}

// Mean difference of coverage over the larger picture, 0..255.
double Difference(const Alpha& a, const Alpha& b) {
    const int w = std::max(a.w, b.w), h = std::max(a.h, b.h);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum += std::abs(a.At(x, y) - b.At(x, y));
    return sum / (w * h);
}

class FontsAndShaping : public ::testing::Test {
protected:
    Alpha Draw(std::string_view s, TextStyle style = Style(48)) {
        const TextPicture* p = text->Picture(s, style, 0, 1.0f);
        EXPECT_NE(p, nullptr) << s;
        return p ? AlphaOf(*p) : Alpha{};
    }
    SoftwareTarget target;
    std::unique_ptr<SdlText> text = std::make_unique<SdlText>(target.renderer, Fonts(), true);
    void TearDown() override { text.reset(); }
};

TEST_F(FontsAndShaping, EveryScriptHasItsNotoFaceInstalled) {
    for (FontFace face : {FontFace::CjkTC, FontFace::CjkJP, FontFace::CjkKR, FontFace::Thai, FontFace::Arabic}) {
        const auto& file = Fonts().Get(face, false);
        ASSERT_TRUE(file.has_value()) << FontFaceName(face);
        EXPECT_NE(file->family.find("Noto"), std::string::npos) << FontFaceName(face);
    }
    EXPECT_TRUE(FontLocator::FindForLanguage("th").has_value());
}

TEST_F(FontsAndShaping, EachScriptIsDrawnWithItsFaceAndDigitsBesideThaiWithLatin) {
    EXPECT_EQ(text->FacesOf("ด่าน", Style(30)), std::vector<FontFace>{FontFace::Thai});
    EXPECT_EQ(text->FacesOf("ด่าน 5", Style(30)), (std::vector<FontFace>{FontFace::Thai, FontFace::Latin}));
    EXPECT_EQ(text->FacesOf("هدية", Style(30)), std::vector<FontFace>{FontFace::Arabic});
    EXPECT_EQ(text->FacesOf("第5关", Style(30)), std::vector<FontFace>{FontFace::CjkSC});
    EXPECT_EQ(text->FacesOf("第5關", Style(30, CjkVariant::TC)), std::vector<FontFace>{FontFace::CjkTC});
    EXPECT_EQ(text->FacesOf("レベル", Style(30, CjkVariant::JP)), std::vector<FontFace>{FontFace::CjkJP});
    EXPECT_EQ(text->FacesOf("레벨", Style(30, CjkVariant::KR)), std::vector<FontFace>{FontFace::CjkKR});
    EXPECT_EQ(text->FacesOf("Уровень", Style(30)), std::vector<FontFace>{FontFace::Latin});
}

TEST_F(FontsAndShaping, TheSameHanCharacterTakesTheRegionalFormOfTheLanguage) {
    // 骨 is drawn differently in simplified Chinese and Japanese.
    const double regional = Difference(Draw("骨", Style(64, CjkVariant::SC)), Draw("骨", Style(64, CjkVariant::JP)));
    EXPECT_GT(regional, 2.0);
    EXPECT_EQ(Difference(Draw("骨", Style(64, CjkVariant::SC)), Draw("骨", Style(64, CjkVariant::SC))), 0.0);
}

TEST_F(FontsAndShaping, ArabicRunsRightToLeftLikeItsLettersLaidOutByHand) {
    // Alef does not join to the next letter, so "اب" is two standalone letters: beh on the left.
    const Alpha shaped = Draw("اب");
    const Alpha alef = Draw("ا"), beh = Draw("ب");
    const double rightOrder = Difference(shaped, SideBySide({beh, alef}));
    const double wrongOrder = Difference(shaped, SideBySide({alef, beh}));
    EXPECT_LT(rightOrder, 6.0);
    EXPECT_GT(wrongOrder, rightOrder * 3);
}

TEST_F(FontsAndShaping, ArabicLettersJoinIntoOneShape) {
    // Two behs join (initial and final forms): narrower and unlike two standalone behs.
    const Alpha joined = Draw("بب");
    const Alpha apart = SideBySide({Draw("ب"), Draw("ب")});
    EXPECT_LT(joined.w, apart.w * 0.85);
    EXPECT_GT(Difference(joined, apart), 10.0);
}

TEST_F(FontsAndShaping, ArabicWithNumbersKeepsTheNumberLeftToRight) {
    // "المستوى 12": the number stands on the left and reads 1 then 2.
    const Alpha line = Draw("المستوى 12");
    const Alpha number = Draw("12");
    Alpha left{number.w, line.h, {}};
    for (int y = 0; y < line.h; ++y)
        for (int x = 0; x < number.w; ++x)
            left.a.push_back(line.At(x, y));
    const Alpha swapped = SideBySide({Draw("2"), Draw("1")});
    EXPECT_LT(Difference(left, number), Difference(left, swapped));
}

TEST_F(FontsAndShaping, ThaiToneMarkStacksAboveTheVowel) {
    // Mai ek over sara ii sits higher than the vowel alone; without shaping it would overlap it.
    const Alpha vowel = Draw("กี");
    const Alpha withTone = Draw("กี่");
    EXPECT_LT(withTone.TopInk() + 4, vowel.TopInk());
    EXPECT_EQ(withTone.w, vowel.w); // the mark takes no room of its own
}

TEST_F(FontsAndShaping, ThaiSaraAmSplitsSoTheToneMarkRidesOnItsCircle) {
    // "น้ำ" (water): Thai shaping splits sara am into its circle, on the consonant, and its vowel after
    // it, and stacks the tone mark on the circle: higher than the tone mark alone.
    const Alpha tone = Draw("น้");
    const Alpha water = Draw("น้ำ");
    EXPECT_LT(water.TopInk() + 4, tone.TopInk());
}

TEST_F(FontsAndShaping, EveryTextOfEveryLanguageHasAFontForEachCharacter) {
    i18ntest::CleanI18n clean;
    I18N& i18n = I18N::I();
    ASSERT_TRUE(i18n.loaded());
    testsupport::LogCapture log;
    for (LanguageCode lang : QevUtils::I18n::kAllLanguages) {
        i18n.setLanguage(lang);
        const auto locale = engine::ui::TextLocales::Current();
        for (const std::string& key : i18n.KeysOf(lang)) {
            const std::string s = i18n.GetValue(key);
            EXPECT_TRUE(text->Covers(s, Style(30, locale.cjk))) << NameOf(lang) << " " << key << ": " << s;
        }
    }
    // The language list of the settings names each language in its own script.
    for (const char* option : {"English", "简体中文", "Indonesia", "عربي", "Français", "Español", "Português",
                               "Thailand", "Malaysia", "Philippines", "Русский язык"})
        EXPECT_TRUE(text->Covers(option, Style(30))) << option;
    EXPECT_FALSE(log.Contains("drawn as a box"));
}

} // namespace
