// The five plain balls can be told apart: by colour (hues far apart) and, for colour-blind players, by
// a symbol of their own; switching the symbols off leaves plain shaded balls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "art/GameArt.h"
#include "art/Raster.h"

using Art::ArtSettings;
using Art::GameArt;

namespace {

constexpr std::array<const char*, 5> kBalls{"ball_red", "ball_violet", "ball_green", "ball_blue",
                                            "ball_yellow"};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Mean colour of the opaque part of a picture.
Rgb MeanColour(const engine::Image& image) {
    Rgb sum;
    float weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const engine::Color c = image.GetPixel(x, y);
            sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a;
            weight += c.a;
        }
    }
    return weight > 0 ? Rgb{sum.r / weight, sum.g / weight, sum.b / weight} : Rgb{};
}

float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

using Mask = std::vector<bool>;

// Pixels where two pictures of the same size differ strongly: a light symbol over a ball's colour, not
// the soft shadow around it.
Mask Difference(const engine::Image& a, const engine::Image& b) {
    Mask mask(static_cast<std::size_t>(a.width()) * a.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const float d = std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            mask[static_cast<std::size_t>(y) * a.width() + x] = d > 0.45f;
        }
    }
    return mask;
}

double Fraction(const Mask& m) {
    return static_cast<double>(std::count(m.begin(), m.end(), true)) / m.size();
}

// Share of the two masks' union that only one of them covers: 0 for the same shape.
double Disagreement(const Mask& a, const Mask& b) {
    std::size_t either = 0, one = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? static_cast<double>(one) / either : 0.0;
}

// Sharp steps in brightness between neighbouring pixels well inside the ball (a symbol's outline).
int SharpEdgesInside(const engine::Image& image) {
    const float c = image.width() * 0.5f, r = image.width() * 0.5f;
    const auto luma = [&](int x, int y) {
        const engine::Color p = image.GetPixel(x, y);
        return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
    };
    int edges = 0;
    for (int y = 1; y < image.height() - 1; ++y) {
        for (int x = 1; x < image.width() - 1; ++x) {
            if (std::hypot(x + 0.5f - c, y + 0.5f - c) > r * 0.6f)
                continue;
            const float gx = luma(x + 1, y) - luma(x - 1, y), gy = luma(x, y + 1) - luma(x, y - 1);
            edges += std::hypot(gx, gy) > 0.3f ? 1 : 0;
        }
    }
    return edges;
}

class BallColours : public ::testing::Test {
protected:
    GameArt withSymbols_{ArtSettings{.scale = 1.0f, .colorBlindSymbols = true}};
    GameArt plain_{ArtSettings{.scale = 1.0f, .colorBlindSymbols = false}};
};

TEST_F(BallColours, FiveColoursArePairwiseFarApartInHueAndColour) {
    std::array<Rgb, 5> mean;
    std::array<float, 5> hue;
    for (int i = 0; i < 5; ++i) {
        mean[i] = MeanColour(plain_.Picture(kBalls[i]));
        float s = 0, v = 0;
        Art::ToHsv(Art::Rgba(mean[i].r, mean[i].g, mean[i].b), hue[i], s, v);
        EXPECT_GT(s, 0.45f) << kBalls[i] << " should be a strong colour";
    }
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            SCOPED_TRACE(std::string(kBalls[a]) + " / " + kBalls[b]);
            EXPECT_GT(HueDistance(hue[a], hue[b]), 35.0f);
            const float d =
                std::sqrt(std::pow(mean[a].r - mean[b].r, 2.0f) + std::pow(mean[a].g - mean[b].g, 2.0f) +
                          std::pow(mean[a].b - mean[b].b, 2.0f));
            EXPECT_GT(d, 0.3f);
        }
    }
    // And they are the colours their names say.
    const float expectedHue[5] = {355, 275, 130, 212, 45};
    for (int i = 0; i < 5; ++i)
        EXPECT_LT(HueDistance(hue[i], expectedHue[i]), 20.0f) << kBalls[i];
}

TEST_F(BallColours, EachColourCarriesItsOwnSymbol) {
    std::array<Mask, 5> symbol;
    for (int i = 0; i < 5; ++i) {
        symbol[i] = Difference(withSymbols_.Picture(kBalls[i]), plain_.Picture(kBalls[i]));
        // Big enough to read at a glance, small enough to leave the ball's colour around it.
        EXPECT_GT(Fraction(symbol[i]), 0.06) << kBalls[i];
        EXPECT_LT(Fraction(symbol[i]), 0.35) << kBalls[i];
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(Disagreement(symbol[a], symbol[b]), 0.3) << kBalls[a] << " / " << kBalls[b];
}

TEST_F(BallColours, SymbolsOffLeavesPlainShadedBalls) {
    for (const char* name : kBalls) {
        SCOPED_TRACE(name);
        EXPECT_GT(SharpEdgesInside(withSymbols_.Picture(name)), 60);
        EXPECT_LT(SharpEdgesInside(plain_.Picture(name)), 5);
    }
    // The second colour of a double ball follows the same switch.
    for (int i = 0; i < 5; ++i) {
        const auto name = GameArt::DoublePictureName(i);
        EXPECT_GT(Fraction(Difference(withSymbols_.Picture(name), plain_.Picture(name))), 0.02) << name;
    }
    // Pictures that carry no colour symbol are the same either way.
    for (std::string_view name : {"ball_bomb", "ball_stone", "aim_dot_1", "button_green"})
        EXPECT_EQ(Fraction(Difference(withSymbols_.Picture(name), plain_.Picture(name))), 0.0) << name;
}

TEST_F(BallColours, AimDotsWearTheColourOfTheBallTheyStandFor) {
    for (int i = 0; i < 5; ++i) {
        const Rgb ball = MeanColour(plain_.Picture(kBalls[i]));
        const Rgb dot = MeanColour(plain_.Picture(GameArt::AimDotName(i + 1)));
        float hb = 0, hd = 0, s = 0, v = 0;
        Art::ToHsv(Art::Rgba(ball.r, ball.g, ball.b), hb, s, v);
        Art::ToHsv(Art::Rgba(dot.r, dot.g, dot.b), hd, s, v);
        EXPECT_LT(HueDistance(hb, hd), 20.0f) << kBalls[i];
    }
}

} // namespace
