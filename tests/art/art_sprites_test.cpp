// Pictures registered as textures and sprites on the headless renderer: sizes, pivots, slices, world
// size of a ball, texture lifetime, and a ball drawn on the surface.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/GameArt.h"
#include "engine/render/DrawList.h"
#include "platform/headless/HeadlessPlatform.h"

using Art::ArtSettings;
using Art::GameArt;
using engine::headless::HeadlessConfig;
using engine::headless::HeadlessPlatform;

namespace {

HeadlessConfig SmallSurface() {
    HeadlessConfig c;
    c.canvas = {200, 200};
    c.surface = {200, 200};
    return c;
}

} // namespace

TEST(GameArtSprites, UploadAllRegistersEveryPictureWithItsSizePivotAndSlices) {
    HeadlessPlatform platform(SmallSurface());
    ASSERT_TRUE(platform.ok());
    auto& backend = platform.renderer();
    GameArt art(backend, ArtSettings{.scale = 0.5f});
    EXPECT_EQ(art.UploadAll(), static_cast<int>(GameArt::Names().size()));
    for (std::string_view name : GameArt::Names()) {
        SCOPED_TRACE(std::string(name));
        const engine::Sprite s = art.GetSprite(name);
        ASSERT_TRUE(s.valid());
        EXPECT_TRUE(backend.IsAlive(s.texture));
        EXPECT_EQ(backend.TextureSize(s.texture), art.SizeOf(name));
        const Art::PictureSpec* spec = Art::FindPicture(name);
        EXPECT_EQ(s.pivot, spec->pivot);
        if (spec->border) {
            // Slices leave a middle to stretch.
            EXPECT_FALSE(s.border.empty());
            EXPECT_LT(s.border.left + s.border.right, s.textureSize.w);
            EXPECT_LT(s.border.top + s.border.bottom, s.textureSize.h);
        } else {
            EXPECT_TRUE(s.border.empty());
        }
    }
}

TEST(GameArtSprites, ABallIsOneCellWideInTheWorldAndUiPicturesOneTexelPerCanvasPixel) {
    HeadlessPlatform platform(SmallSurface());
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        GameArt art(platform.renderer(), ArtSettings{.scale = scale});
        for (int i = 0; i < 14; ++i)
            EXPECT_NEAR(art.GetSprite(GameArt::BallPictureName(i)).WorldSize().x, 0.88f, 1e-4f);
        EXPECT_NEAR(art.GetSprite("aim_marker").WorldSize().x, 0.88f, 1e-4f);
        // UI pictures have 100 texels per unit at full detail: units x 100 is the design size in pixels.
        EXPECT_NEAR(art.GetSprite("button_green").WorldSize().x * 100.0f, 160.0f, 1.0f);
        EXPECT_NEAR(art.GetSprite("bg_board").WorldSize().y * 100.0f, 1920.0f, 1.0f);
    }
}

TEST(GameArtSprites, SpritesAreMadeOnFirstUseAndTheirTexturesGoWithTheArt) {
    HeadlessPlatform platform(SmallSurface());
    auto& backend = platform.renderer();
    engine::TextureId red;
    {
        GameArt art(backend);
        const engine::Sprite first = art.GetSprite("ball_red");
        ASSERT_TRUE(first.valid());
        EXPECT_EQ(art.GetSprite("ball_red"), first); // cached
        red = first.texture;
        art.ReleaseTextures();
        EXPECT_FALSE(backend.IsAlive(red));
        const engine::Sprite again = art.GetSprite("ball_red");
        ASSERT_TRUE(again.valid());
        EXPECT_TRUE(backend.IsAlive(again.texture));
        red = again.texture;
        EXPECT_FALSE(art.GetSprite("no_such_picture").valid());
    }
    EXPECT_FALSE(backend.IsAlive(red));
}

// Once a picture is a texture the art keeps no copy of its own (the map's blocks would cost twice), and
// asking for the picture again paints the same pixels.
TEST(GameArtSprites, APictureMadeATextureIsKeptOnlyAsTheTexture) {
    HeadlessPlatform platform(SmallSurface());
    GameArt art(platform.renderer(), ArtSettings{.scale = 0.25f});
    GameArt paintOnly(ArtSettings{.scale = 0.25f});
    const engine::Image& want = paintOnly.Picture("package_3");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(paintOnly.PictureBytes(), static_cast<int64_t>(want.pixels().size()));

    ASSERT_TRUE(art.GetSprite("package_3").valid());
    ASSERT_TRUE(art.GetSprite("ball_red").valid());
    EXPECT_EQ(art.PictureBytes(), 0);
    const engine::Image& again = art.Picture("package_3");
    ASSERT_EQ(again.width(), want.width());
    ASSERT_EQ(again.height(), want.height());
    EXPECT_TRUE(std::equal(again.pixels().begin(), again.pixels().end(), want.pixels().begin()));
    EXPECT_EQ(art.PictureBytes(), static_cast<int64_t>(want.pixels().size())); // the repainted copy
    const engine::Sprite sprite = art.GetSprite("package_3");
    EXPECT_TRUE(platform.renderer().IsAlive(sprite.texture)); // still the texture made first
    EXPECT_EQ(art.PictureBytes(), 0);

    EXPECT_EQ(art.UploadAll(), static_cast<int>(GameArt::Names().size()));
    EXPECT_EQ(art.PictureBytes(), 0);
}

TEST(GameArtSprites, ABallDrawnOnTheSurfaceShowsItsColourAndRoundEdge) {
    HeadlessPlatform platform(SmallSurface());
    GameArt art(platform.renderer(), ArtSettings{.colorBlindSymbols = false});
    const engine::Sprite ball = art.GetSprite("ball_green");
    engine::DrawList list;
    list.SetClearColor(engine::Color::Black());
    engine::Quad q;
    q.texture = ball.texture;
    q.position = {100, 100};
    q.size = ball.PixelSize();
    list.AddQuad(q);
    platform.BeginFrame();
    platform.EndFrame(list);
    const engine::Image shot = platform.ReadPixels();
    ASSERT_FALSE(shot.empty());
    // Below the highlight the ball is clearly green.
    const engine::Color mid = shot.GetPixel(100, 118);
    EXPECT_GT(mid.g, mid.r + 0.2f);
    EXPECT_GT(mid.g, mid.b + 0.2f);
    // The square's corner stays the cleared background.
    const engine::Color corner = shot.GetPixel(53, 53);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.05f);
}
