// Pictures to and from PNG bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"
#include "platform/sdlcommon/ImageCodec.h"

using namespace engine;
using namespace engine::sdl;

TEST(SdlImageCodec, EncodesAndDecodesAndRejectsGarbage) {
    Image img(3, 2, Color{0, 0, 0, 0});
    img.SetPixel(0, 0, Color::FromRGBA8(255, 0, 0, 255));
    img.SetPixel(2, 1, Color::FromRGBA8(0, 0, 255, 128));
    const auto png = ImageCodec::EncodePng(img);
    // A PNG signature alone takes 8 bytes, so a larger size means data follows it.
    ASSERT_GT(png.size(), 8u);
    const Image back = ImageCodec::Decode(png);
    ASSERT_EQ(back.width(), 3);
    // PNG is lossless, so the values must match exactly, the half-transparent pixel with alpha 128
    // included; premultiplying or rounding on the way would show here.
    EXPECT_TRUE(std::equal(img.pixels().begin(), img.pixels().end(), back.pixels().begin()));
    const std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_TRUE(ImageCodec::Decode(junk).empty());
    EXPECT_TRUE(ImageCodec::Decode({}).empty());
    EXPECT_TRUE(ImageCodec::EncodePng(Image{}).empty());
}
