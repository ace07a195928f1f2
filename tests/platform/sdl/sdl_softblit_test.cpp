// The direct software path: blending maths, scaling (texel for texel, nearest, smooth), clipping, and
// the same picture as SDL's renderer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SoftBlit.h"

using namespace engine;
using namespace engine::sdl;

namespace {

uint32_t Px(int r, int g, int b, int a = 255) {
    return (static_cast<uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
}

struct Canvas {
    std::vector<uint32_t> px;
    soft::Target target;
    Canvas(int w, int h, uint32_t fill)
        : px(static_cast<std::size_t>(w) * h, fill), target{px.data(), w, w, h} {}
    uint32_t at(int x, int y = 0) const { return px[static_cast<std::size_t>(y) * target.width + x]; }
    soft::Clip all() const { return {0, 0, target.width, target.height}; }
};

int Channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

} // namespace

TEST(SdlSoftBlit, PremultipliesAndDetectsOpaqueTextures) {
    std::vector<uint32_t> out;
    const std::array<uint32_t, 2> opaque{Px(10, 20, 30), Px(255, 255, 255)};
    EXPECT_TRUE(soft::Premultiply(opaque, out));
    EXPECT_EQ(out[0], Px(10, 20, 30));
    const std::array<uint32_t, 1> half{Px(200, 100, 0, 128)};
    EXPECT_FALSE(soft::Premultiply(half, out));
    EXPECT_EQ(out[0], Px(100, 50, 0, 128));
}

TEST(SdlSoftBlit, BlendsTintsAndSkipsTransparentPixels) {
    Canvas c(9, 1, Px(0, 0, 200));
    // Eight source pixels (two SIMD groups) plus one for the scalar tail.
    std::vector<uint32_t> src(9, Px(255, 0, 0));
    src[1] = Px(0, 0, 0, 0); // transparent
    for (int i = 4; i < 8; ++i)
        src[i] = Px(0, 0, 0, 0); // a fully transparent group
    src[8] = Px(128, 0, 0, 128); // premultiplied half red
    const soft::Source s{src.data(), 9, 9, 1, false};
    EXPECT_EQ(soft::Blit(c.target, c.all(), s, {0, 0, 9, 1}, 0, 0, 9, 1, Color::White()), 9);
    EXPECT_EQ(c.at(0) & 0xFFFFFF, Px(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(c.at(1), Px(0, 0, 200));
    EXPECT_EQ(c.at(5), Px(0, 0, 200));
    EXPECT_NEAR(Channel(c.at(8), 16), 128, 1);
    EXPECT_NEAR(Channel(c.at(8), 0), 100, 1);

    Canvas t(4, 1, Px(0, 0, 0));
    const std::vector<uint32_t> white(4, Px(255, 255, 255));
    soft::Blit(t.target, t.all(), {white.data(), 4, 4, 1, true}, {0, 0, 4, 1}, 0, 0, 4, 1,
               Color{1, 0.5f, 0, 0.5f});
    EXPECT_NEAR(Channel(t.at(0), 16), 128, 2);
    EXPECT_NEAR(Channel(t.at(0), 8), 64, 2);
    EXPECT_EQ(Channel(t.at(0), 0), 0);
    EXPECT_EQ(t.at(3) >> 24, 0xFFu); // the target stays opaque
}

TEST(SdlSoftBlit, ScalesByNearestSampleAndClips) {
    Canvas c(8, 8, Px(0, 0, 0));
    const std::array<uint32_t, 4> checker{Px(255, 0, 0), Px(0, 255, 0), Px(0, 0, 255), Px(255, 255, 255)};
    const soft::Source s{checker.data(), 2, 2, 2, true};
    EXPECT_EQ(soft::Blit(c.target, {0, 0, 6, 8}, s, {0, 0, 2, 2}, 0, 0, 8, 8, Color::White()), 48);
    EXPECT_EQ(c.at(0, 0), Px(255, 0, 0));
    EXPECT_EQ(c.at(3, 3), Px(255, 0, 0));
    EXPECT_EQ(c.at(4, 0), Px(0, 255, 0));
    EXPECT_EQ(c.at(0, 4), Px(0, 0, 255));
    EXPECT_EQ(c.at(5, 7), Px(255, 255, 255));
    EXPECT_EQ(c.at(6, 0), Px(0, 0, 0)); // clipped
    // Outside the target or with nothing to draw: no pixels.
    EXPECT_EQ(soft::Blit(c.target, c.all(), s, {0, 0, 2, 2}, 20, 20, 4, 4, Color::White()), 0);
    EXPECT_EQ(soft::Blit(c.target, c.all(), s, {0, 0, 2, 2}, 0, 0, 4, 4, Color{1, 1, 1, 0}), 0);
    // A source rectangle picks the texels: the lower-right one only.
    soft::Blit(c.target, c.all(), s, {1, 1, 1, 1}, 0, 0, 2, 2, Color::White());
    EXPECT_EQ(c.at(1, 1), Px(255, 255, 255));
}

namespace {

// Premultiplied ARGB of a picture, as textures keep them for the direct path.
std::vector<uint32_t> Premultiplied(const Image& image) {
    std::vector<uint32_t> argb;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.GetPixel(x, y);
            const auto q = [](float v) { return static_cast<int>(std::lround(v * 255)); };
            argb.push_back(Px(q(c.r), q(c.g), q(c.b), q(c.a)));
        }
    }
    std::vector<uint32_t> out;
    soft::Premultiply(argb, out);
    return out;
}

Image PaintedBall(int side) {
    Image img(side, side);
    const float c = static_cast<float>(side) / 2;
    Painter(img).ShadedBall({c, c}, c * 0.96f, BallShading{Color::FromHex("#e8403f")});
    return img;
}

// A ball painted at 100 texels and drawn at 70 pixels against the same ball painted at 70 (over black,
// so the reference is its premultiplied colour): mean and largest channel error.
std::pair<double, int> DownscaleError(soft::Filter filter) {
    const std::vector<uint32_t> big = Premultiplied(PaintedBall(100));
    const std::vector<uint32_t> reference = Premultiplied(PaintedBall(70));
    Canvas c(70, 70, Px(0, 0, 0));
    soft::Blit(c.target, c.all(), {big.data(), 100, 100, 100, false}, {0, 0, 100, 100}, 0, 0, 70, 70,
               Color::White(), filter);
    double sum = 0;
    int worst = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int d = std::abs(Channel(c.px[i], shift) - Channel(reference[i], shift));
            sum += d;
            worst = std::max(worst, d);
        }
    }
    return {sum / (reference.size() * 3.0), worst};
}

} // namespace

TEST(SdlSoftBlit, ASmoothDownscaleLooksLikeThePicturePaintedAtThatSize) {
    const auto [smoothMean, smoothWorst] = DownscaleError(soft::Filter::Smooth);
    const auto [nearestMean, nearestWorst] = DownscaleError(soft::Filter::Nearest);
    EXPECT_LT(smoothMean, 1.0);
    EXPECT_LT(smoothWorst, 30) << "no stair step at the edge";
    EXPECT_GT(nearestMean, smoothMean * 1.3) << "skipped texels are further off";
    EXPECT_GT(nearestWorst, 2 * smoothWorst) << "with steps at the edge";
}

TEST(SdlSoftBlit, DrawnLargerOnlyTheSmoothFilterBlendsBetweenTexels) {
    // Black and white texels drawn four times as large: pixel 3 lies between their centres.
    const std::array<uint32_t, 2> pair{Px(0, 0, 0), Px(255, 255, 255)};
    const soft::Source s{pair.data(), 2, 2, 1, true};
    struct Case {
        soft::Filter filter;
        bool blended;
    };
    for (Case c : {Case{soft::Filter::Smooth, true}, Case{soft::Filter::SmoothSmaller, false},
                   Case{soft::Filter::Nearest, false}}) {
        Canvas out(8, 1, Px(255, 0, 0));
        soft::Blit(out.target, out.all(), s, {0, 0, 2, 1}, 0, 0, 8, 1, Color::White(), c.filter);
        const int mid = Channel(out.at(3), 0);
        EXPECT_EQ(mid > 20 && mid < 235, c.blended) << mid;
        EXPECT_EQ(out.at(0), Px(0, 0, 0)) << "the edges keep their texels";
        EXPECT_EQ(out.at(7), Px(255, 255, 255));
    }
}

TEST(SdlSoftBlit, DrawnWithinAPixelOfItsSizeItIsCopiedTexelForTexel) {
    std::vector<uint32_t> texels(29 * 29);
    for (std::size_t i = 0; i < texels.size(); ++i)
        texels[i] =
            Px(static_cast<int>(i * 37 % 256), static_cast<int>(i * 11 % 256), static_cast<int>(i % 256));
    const soft::Source s{texels.data(), 29, 29, 29, true};
    for (soft::Filter filter : {soft::Filter::Nearest, soft::Filter::SmoothSmaller, soft::Filter::Smooth}) {
        Canvas c(60, 60, Px(0, 0, 0));
        // 29.4 pixels at x 10.3: the 29 texels land on pixels 10..38, about the same centre.
        EXPECT_EQ(soft::Blit(c.target, c.all(), s, {0, 0, 29, 29}, 10.3f, 4.8f, 29.4f, 29.4f, Color::White(),
                             filter),
                  29 * 29);
        for (int y = 0; y < 29; ++y) {
            for (int x = 0; x < 29; ++x)
                ASSERT_EQ(c.at(10 + x, 5 + y), texels[static_cast<std::size_t>(y) * 29 + x]) << x << "," << y;
        }
    }
}

TEST(SdlSoftBlit, HalfSizeAveragesEachTwoByTwoBlock) {
    // 3x2: a black/white pair, then a lone column that is repeated at the odd edge.
    const std::array<uint32_t, 6> px{Px(0, 0, 0),       Px(255, 255, 255), Px(100, 0, 0),
                                     Px(255, 255, 255), Px(0, 0, 0),       Px(100, 0, 0, 255)};
    int w = 0, h = 0;
    const auto half = soft::HalfSize(px.data(), 3, 2, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ(half[0], Px(128, 128, 128));
    EXPECT_EQ(half[1], Px(100, 0, 0));
}

TEST(SdlSoftBlit, FillAndClearCoverPixelCentres) {
    Canvas c(10, 10, Px(0, 0, 0));
    soft::Clear(c.target, {2, 2, 5, 5}, Color{0, 1, 0, 1});
    EXPECT_EQ(c.at(2, 2), Px(0, 255, 0));
    EXPECT_EQ(c.at(5, 5), Px(0, 0, 0));
    // x 5.4..7.6 covers the pixels with centres 5.5, 6.5, 7.5.
    EXPECT_EQ(soft::Fill(c.target, c.all(), 5.4f, 0, 2.2f, 1, Color{1, 1, 1, 0.5f}), 3);
    EXPECT_NEAR(Channel(c.at(5, 0), 8), 128, 1);
    EXPECT_EQ(c.at(8, 0), Px(0, 0, 0));
    EXPECT_EQ(c.at(4, 0), Px(0, 0, 0));
}

// The direct path and SDL's own software renderer draw the same unscaled frame (within rounding).
TEST(SdlSoftBlit, MatchesSdlSoftwareRenderer) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#3f7fe8")});
    const auto render = [&](bool direct) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGB888);
        SdlRenderOptions options;
        options.canvas = {160, 160};
        options.smoothScaling = false;
        options.resolvedFonts.emplace(fonts);
        options.softwareTarget = direct ? surface : nullptr;
        Image out;
        {
            SdlRenderBackend backend(SDL_CreateSoftwareRenderer(surface), options);
            DrawList list;
            list.SetClearColor(Color::FromHex("#204060"));
            Quad q;
            q.texture = backend.CreateTexture(ball);
            q.position = {40, 40};
            q.size = {40, 40};
            list.AddQuad(q);
            q.position = {100, 50};
            q.tint = Color{1, 0.8f, 0.6f, 0.7f};
            list.AddQuad(q);
            list.AddRect({Rect{20, 100, 120, 30}, Color{1, 1, 1, 0.4f}});
            list.AddRect({Rect{60, 70, 40, 10}, Color{1, 0, 0, 1}});
            backend.Draw(list);
            out = backend.ReadPixels();
        }
        SDL_FreeSurface(surface);
        return out;
    };
    const Image a = render(true), b = render(false);
    ASSERT_EQ(a.width(), b.width());
    const Color background = Color::FromHex("#204060");
    EXPECT_GT(std::abs(a.GetPixel(40, 120).b - background.b), 0.1f); // the ball is there
    EXPECT_GT(a.GetPixel(80, 85).r, 0.9f);                           // and the red bar
    int worst = 0, differing = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const int d = std::abs(a.pixels()[i] - b.pixels()[i]);
        worst = std::max(worst, d);
        differing += d > 3;
    }
    // Scaled sprites are left out: the direct path samples at pixel centres, SDL at pixel corners.
    EXPECT_LE(worst, 3);
    EXPECT_EQ(differing, 0);
}

// The bars beside the canvas show the backdrop shaded by the frame's dimmers, the same on the direct
// path as through SDL's drawing (the window's GPU path draws that way too).
TEST(SdlSoftBlit, BarsShadeMatchesSdlDrawing) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    const auto render = [&](bool direct, bool shaded) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGB888);
        SdlRenderOptions options;
        options.canvas = {100, 100};
        options.resolvedFonts.emplace(fonts);
        options.softwareTarget = direct ? surface : nullptr;
        Image out;
        {
            SdlRenderBackend backend(SDL_CreateSoftwareRenderer(surface), options);
            DrawList list;
            list.SetClearColor(Color::FromHex("#204060"));
            list.SetBackdrop(
                {backend.CreateTexture(Image(4, 4, Color{0.2f, 0.8f, 0.4f, 1})), {}, Color::White()});
            if (shaded)
                list.AddBarsShade(Color{0, 0, 0.2f, 0.6f});
            backend.Draw(list);
            out = backend.ReadPixels();
        }
        SDL_FreeSurface(surface);
        return out;
    };
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct);
        const Image plain = render(direct, false), shaded = render(direct, true);
        for (int x : {0, 49, 150, 199}) {
            EXPECT_NEAR(plain.GetPixel(x, 50).g, 0.8f, 0.01f) << x;
            EXPECT_NEAR(shaded.GetPixel(x, 50).g, 0.8f * 0.4f, 0.01f) << x;
            EXPECT_NEAR(shaded.GetPixel(x, 50).b, 0.4f * 0.4f + 0.2f * 0.6f, 0.01f) << x;
        }
        EXPECT_EQ(shaded.GetPixel(100, 50), plain.GetPixel(100, 50)) << "the canvas is left alone";
    }
}

namespace {

// Textured meshes as UI images make them: quads of lower-left, upper-left, upper-right, lower-right.
void AddImageQuad(std::vector<Vertex>& v, std::vector<int>& idx, Rect r, Rect uv, Color c) {
    const int base = static_cast<int>(v.size());
    v.push_back({{r.x, r.y}, c, {uv.x, uv.y + uv.h}});
    v.push_back({{r.x, r.y + r.h}, c, {uv.x, uv.y}});
    v.push_back({{r.x + r.w, r.y + r.h}, c, {uv.x + uv.w, uv.y}});
    v.push_back({{r.x + r.w, r.y}, c, {uv.x + uv.w, uv.y + uv.h}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

// A UI image's mesh drawn directly must look like the same pictures drawn by SDL's rectangle blitter.
// (SDL's triangle filler covers one more row and column, so it is not the reference.)
TEST(SdlSoftBlit, TexturedMeshesMatchSdlRectangleBlits) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#e84040")});
    struct Case {
        const char* name;
        Color tint;
        bool mirrored; // left to SDL: the direct path takes upright quads only
    };
    const Case cases[] = {{"plain", Color::White(), false},
                          {"tinted and faded", Color{0.6f, 1, 0.8f, 0.5f}, false},
                          {"mirrored", Color::White(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto render = [&](bool mesh) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 160, 32, SDL_PIXELFORMAT_RGB888);
            SdlRenderOptions options;
            options.canvas = {160, 160};
            options.smoothScaling = false;
            options.resolvedFonts = fonts;
            options.softwareTarget = mesh ? surface : nullptr;
            Image out;
            RenderStats stats;
            {
                SdlRenderBackend backend(SDL_CreateSoftwareRenderer(surface), options);
                DrawList list;
                list.SetClearColor(Color::FromHex("#204060"));
                const TextureId t = backend.CreateTexture(ball);
                // The whole ball, then its left and right halves apart, as a sliced image's patches are.
                const Rect places[] = {{10, 100, 40, 40}, {70, 100, 20, 40}, {100, 100, 20, 40}};
                const Rect uvs[] = {{0, 0, 1, 1}, {0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}};
                const TexRect sources[] = {{0, 0, 40, 40}, {0, 0, 20, 40}, {20, 0, 20, 40}};
                std::vector<Vertex> v;
                std::vector<int> idx;
                for (int i = 0; i < 3; ++i) {
                    if (mesh) {
                        AddImageQuad(v, idx, places[i], uvs[i], c.tint);
                        continue;
                    }
                    Quad q;
                    q.texture = t;
                    q.position = {places[i].x, places[i].y};
                    q.pivot = {0, 0};
                    q.size = {places[i].w, places[i].h};
                    q.source = sources[i];
                    q.tint = c.tint;
                    list.AddQuad(q, {}, DrawSpace::Screen);
                }
                if (mesh)
                    list.AddMesh(t, v, idx);
                if (c.mirrored) {
                    // Its own mesh, drawn by SDL's triangle filler on both sides.
                    std::vector<Vertex> mv;
                    std::vector<int> mi;
                    AddImageQuad(mv, mi, {10, 20, 40, 40}, {1, 0, -1, 1}, c.tint);
                    list.AddMesh(t, mv, mi);
                }
                backend.Draw(list);
                stats = backend.stats();
                out = backend.ReadPixels();
            }
            SDL_FreeSurface(surface);
            return std::pair{out, stats};
        };
        const auto [a, meshStats] = render(true);
        const auto [b, quadStats] = render(false);
        ASSERT_EQ(a.width(), b.width());
        EXPECT_GT(a.GetPixel(30, 40).r, 0.3f); // the ball is there
        EXPECT_EQ(meshStats.drawCalls, c.mirrored ? 1 : 0);
        int worst = 0, differing = 0;
        for (std::size_t i = 0; i < a.pixels().size(); ++i) {
            const int d = std::abs(a.pixels()[i] - b.pixels()[i]);
            worst = std::max(worst, d);
            differing += d > 3;
        }
        EXPECT_LE(worst, 3);
        EXPECT_EQ(differing, 0);
    }
}
