// The game's icon at the sizes desktops ask for: a rounded tile that fills its square (clear corners, an
// opaque middle), the three ball colours in it, the same bytes on every painting.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "art/ArtPalette.h"
#include "art/IconPainter.h"
#include "support/Expect.h"

namespace {

engine::Image PaintIcon(int size) {
    engine::Image image = Art::BlankImage(size, size);
    Art::IconPainter::AppIcon(image);
    return image;
}

// Whether some opaque pixel is within `tolerance` of the colour in every channel.
bool HasColourNear(const engine::Image& image, engine::Color c, float tolerance) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const engine::Color p = image.GetPixel(x, y);
            if (p.a > 0.99f && std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
                std::abs(p.b - c.b) < tolerance)
                return true;
        }
    return false;
}

} // namespace

TEST(AppIconTest, FillsItsSquareAsARoundedTileWithTheBallColours) {
    for (int size : {16, 24, 48, 128, 512}) {
        SCOPED_TRACE(size);
        const engine::Image icon = PaintIcon(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_LT(icon.GetPixel(x, y).a, 0.2f) << "corner " << x << "," << y;
        for (auto [x, y] : {std::pair{size / 2, size / 2}, {size / 2, size / 8}, {size / 8, size / 2}})
            EXPECT_GT(icon.GetPixel(x, y).a, 0.99f) << "inside " << x << "," << y;
        // Red, blue and yellow balls (their lit middles are near the plain colours).
        for (int colour : {0, 3, 4})
            EXPECT_TRUE(HasColourNear(icon, Art::Palette::BallColors()[colour], 0.12f))
                << "colour " << colour;
    }
}

TEST(AppIconTest, PaintsTheSameBytesEveryTime) {
    EXPECT_TRUE(testsupport::SameBytes(PaintIcon(64), PaintIcon(64)));
}
