// The direct software path: blending maths, scaling (texel for texel, nearest, smooth), clipping, and
// the same picture as SDL's renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Painter.h"
#include "platform/sdlcommon/FontLocator.h"
#include "platform/sdlcommon/SdlInit.h"
#include "platform/sdlcommon/SdlRenderBackend.h"
#include "platform/sdlcommon/SoftBlit.h"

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

SdlRenderOptions CanvasOptions(const FontFiles& fonts, Size2i canvas, bool smooth = true) {
    SdlRenderOptions o;
    o.canvas = canvas;
    o.smoothScaling = smooth;
    o.resolvedFonts = fonts;
    return o;
}

struct Drawn {
    Image image;
    RenderStats stats;
};

// Runs `use` with a backend on a fresh RGB surface of `output` pixels with SDL's software renderer:
// drawing directly into the surface's pixels when `direct`, else through SDL. The backend goes before
// its surface.
void WithBackend(SdlRenderOptions options, Size2i output, bool direct,
                 const std::function<void(SdlRenderBackend&)>& use) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, output.w, output.h, 32, SDL_PIXELFORMAT_RGB888);
    options.softwareTarget = direct ? surface : nullptr;
    {
        SdlRenderBackend backend(SDL_CreateSoftwareRenderer(surface), options);
        use(backend);
    }
    SDL_FreeSurface(surface);
}

// One frame of what `fill` puts in the list, drawn as WithBackend does.
Drawn DrawOnSurface(SdlRenderOptions options, Size2i output, bool direct,
                    const std::function<void(SdlRenderBackend&, DrawList&)>& fill) {
    Drawn out;
    WithBackend(options, output, direct, [&](SdlRenderBackend& backend) {
        DrawList list;
        fill(backend, list);
        backend.Draw(list);
        out.stats = backend.stats();
        out.image = backend.ReadPixels();
    });
    return out;
}

// How far two pictures of one size are apart: the largest difference of a channel value, and how many
// channel values differ by more than `tolerance`.
struct PixelDiff {
    int worst = 0;
    int differing = 0;
};
PixelDiff Compare(const Image& a, const Image& b, int tolerance) {
    PixelDiff diff;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const int d = std::abs(a.pixels()[i] - b.pixels()[i]);
        diff.worst = std::max(diff.worst, d);
        diff.differing += d > tolerance;
    }
    return diff;
}

// The same picture but for rounding: no channel value more than 3 apart.
void ExpectAlike(const Image& a, const Image& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    const PixelDiff diff = Compare(a, b, 3);
    EXPECT_LE(diff.worst, 3);
    EXPECT_EQ(diff.differing, 0);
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
        return DrawOnSurface(CanvasOptions(fonts, {160, 160}, false), {160, 160}, direct,
                             [&](SdlRenderBackend& backend, DrawList& list) {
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
                             })
            .image;
    };
    const Image a = render(true), b = render(false);
    ASSERT_EQ(a.width(), b.width());
    const Color background = Color::FromHex("#204060");
    EXPECT_GT(std::abs(a.GetPixel(40, 120).b - background.b), 0.1f); // the ball is there
    EXPECT_GT(a.GetPixel(80, 85).r, 0.9f);                           // and the red bar
    // Scaled sprites are left out: the direct path samples at pixel centres, SDL at pixel corners.
    ExpectAlike(a, b);
}

// The bars beside the canvas show the backdrop shaded by the frame's dimmers, the same on the direct
// path as through SDL's drawing (the window's GPU path draws that way too).
TEST(SdlSoftBlit, BarsShadeMatchesSdlDrawing) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    const auto render = [&](bool direct, bool shaded) {
        return DrawOnSurface(CanvasOptions(fonts, {100, 100}), {200, 100}, direct,
                             [&](SdlRenderBackend& backend, DrawList& list) {
                                 list.SetClearColor(Color::FromHex("#204060"));
                                 list.SetBackdrop(
                                     {backend.CreateTexture(Image(4, 4, Color{0.2f, 0.8f, 0.4f, 1})),
                                      {},
                                      Color::White()});
                                 if (shaded)
                                     list.AddBarsShade(Color{0, 0, 0.2f, 0.6f});
                             })
            .image;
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
            return DrawOnSurface(
                CanvasOptions(fonts, {160, 160}, false), {160, 160}, mesh,
                [&](SdlRenderBackend& backend, DrawList& list) {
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
                });
        };
        const auto [a, meshStats] = render(true);
        const auto [b, quadStats] = render(false);
        ASSERT_EQ(a.width(), b.width());
        EXPECT_GT(a.GetPixel(30, 40).r, 0.3f); // the ball is there
        EXPECT_EQ(meshStats.drawCalls, c.mirrored ? 1 : 0);
        ExpectAlike(a, b);
    }
}

// Drawn directly, a picture is kept once, as the premultiplied copy the direct writes read; SDL gets its
// own texture only when it has to draw the picture itself (here a mirrored mesh), and it goes with the
// picture. Without a direct target SDL's texture is the only copy.
TEST(SdlSoftBlit, ADirectlyDrawnPictureIsKeptOnceUntilSdlMustDrawIt) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#40a0e8")});
    constexpr int64_t kOneCopy = 40 * 40 * 4;
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through SDL");
        WithBackend(CanvasOptions(fonts, {160, 160}), {160, 160}, direct, [&](SdlRenderBackend& backend) {
            const TextureId t = backend.CreateTexture(ball);
            EXPECT_EQ(backend.stats().textureBytes, kOneCopy);
            DrawList list;
            Quad q;
            q.texture = t;
            q.position = {50, 50};
            q.size = {40, 40};
            list.AddQuad(q);
            backend.Draw(list);
            EXPECT_EQ(backend.stats().textureBytes, kOneCopy);
            EXPECT_GT(backend.ReadPixels().GetPixel(50, 110).b, 0.5f); // the ball is there
            std::vector<Vertex> v;
            std::vector<int> idx;
            AddImageQuad(v, idx, {100, 20, 40, 40}, {1, 0, -1, 1}, Color::White());
            list.AddMesh(t, v, idx);
            backend.Draw(list);
            EXPECT_EQ(backend.stats().textureBytes, direct ? 2 * kOneCopy : kOneCopy);
            EXPECT_GT(backend.ReadPixels().GetPixel(120, 120).b, 0.5f); // the mirrored one too
            backend.DestroyTexture(t);
            EXPECT_EQ(backend.stats().textureBytes, 0);
        });
    }
}

// A texture that can be repainted lets its pixels go once no frame has drawn it for a while (the id stays
// alive, with its size), and gets them back, painted again, the first frame that draws it; it then looks
// as before. Textures without a repaint are always kept.
TEST(SdlSoftBlit, AnUnusedRepaintableTextureLetsItsPixelsGoAndComesBackTheSame) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#40e880")});
    constexpr int64_t kOneCopy = 40 * 40 * 4;
    for (const bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "through SDL");
        SdlRenderOptions options = CanvasOptions(fonts, {100, 100});
        options.releaseUnusedAfterFrames = 60;
        WithBackend(options, {100, 100}, direct, [&](SdlRenderBackend& backend) {
            const TextureId kept = backend.CreateTexture(ball);
            const TextureId repaintable = backend.CreateTexture(ball);
            int repaints = 0;
            backend.SetRepaint(repaintable, [&] {
                ++repaints;
                return ball;
            });
            const auto frame = [&](bool withBall) {
                DrawList list;
                list.SetClearColor(Color::Black());
                if (withBall) {
                    Quad q;
                    q.texture = repaintable;
                    q.position = {50, 50};
                    q.size = {40, 40};
                    list.AddQuad(q);
                }
                backend.Draw(list);
                return backend.ReadPixels();
            };
            const Image first = frame(true);
            for (int i = 0; i < 59; ++i)
                frame(false);
            EXPECT_EQ(backend.stats().textureBytes, 2 * kOneCopy) << "not yet";
            for (int i = 0; i < 40; ++i)
                frame(false);
            EXPECT_EQ(backend.stats().textureBytes, kOneCopy) << "let go; the other is kept";
            EXPECT_TRUE(backend.IsAlive(repaintable));
            EXPECT_TRUE(backend.IsAlive(kept));
            EXPECT_EQ(backend.TextureSize(repaintable), (Size2i{40, 40}));
            EXPECT_EQ(repaints, 0);
            const Image again = frame(true);
            EXPECT_EQ(repaints, 1);
            EXPECT_EQ(backend.stats().textureBytes, 2 * kOneCopy);
            ASSERT_EQ(again.pixels().size(), first.pixels().size());
            EXPECT_TRUE(std::equal(again.pixels().begin(), again.pixels().end(), first.pixels().begin()));
            EXPECT_GT(again.GetPixel(50, 50).g, 0.5f);
            // Drawn every frame, it stays.
            for (int i = 0; i < 200; ++i)
                frame(true);
            EXPECT_EQ(repaints, 1);
        });
    }
}

// A plain-colour mesh of upright quads (a dialog's dimmer over the whole screen) is written directly, as
// the same rectangle would be, instead of going through SDL's triangle filler; a slanted one still does.
TEST(SdlSoftBlit, PlainColourMeshesAreFilledDirectly) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    const Color dim{0, 0, 0.1f, 0.6f};
    const auto render = [&](bool mesh, bool slanted) {
        return DrawOnSurface(CanvasOptions(fonts, {160, 160}), {160, 160}, true,
                             [&](SdlRenderBackend&, DrawList& list) {
                                 list.SetClearColor(Color::FromHex("#c0a040"));
                                 const Rect r{0, 0, 160, 160};
                                 if (mesh) {
                                     std::vector<Vertex> v;
                                     std::vector<int> idx;
                                     AddImageQuad(v, idx, r, {0, 0, 1, 1}, dim);
                                     if (slanted)
                                         v[2].position.x -= 40;
                                     list.AddMesh({}, v, idx);
                                 } else {
                                     list.AddRect({r, dim});
                                 }
                             });
    };
    const auto [a, meshStats] = render(true, false);
    const auto [b, rectStats] = render(false, false);
    EXPECT_EQ(meshStats.drawCalls, 0);
    ASSERT_EQ(a.width(), b.width());
    EXPECT_LT(a.GetPixel(80, 80).r, 0.5f); // dimmed
    EXPECT_LE(Compare(a, b, 1).worst, 1);
    EXPECT_EQ(render(true, true).stats.drawCalls, 1);
}

// Redrawing only what changed: a frame like the last draws nothing, a moved, turned or retexted item
// redraws little more than its old and new places, and every frame looks exactly as if drawn whole.
TEST(SdlSoftBlit, RedrawingOnlyChangesLooksLikeRedrawingAll) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#3f7fe8")});
    struct Scene {
        Vec2 ball{40, 40};
        float turn = 0;
        std::string text = "Score 10";
        bool extra = false;
    };
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888);
    const auto options = [&](SDL_Surface* target, bool changesOnly) {
        SdlRenderOptions o = CanvasOptions(fonts, {200, 200});
        o.softwareTarget = target;
        o.redrawChangesOnly = changesOnly;
        return o;
    };
    {
        SdlRenderBackend partial(SDL_CreateSoftwareRenderer(kept), options(kept, true));
        const TextureId partialBall = partial.CreateTexture(ball);
        const auto build = [](DrawList& list, TextureId t, const Scene& s) {
            list.Clear();
            list.SetClearColor(Color::FromHex("#204060"));
            list.AddRect({Rect{0, 0, 200, 60}, Color{1, 1, 1, 0.3f}});
            Quad q;
            q.texture = t;
            q.size = {40, 40};
            q.position = s.ball;
            q.rotation = s.turn;
            list.AddQuad(q);
            q.position = {150, 150};
            q.rotation = 0;
            list.AddQuad(q);
            TextRun run;
            run.text = s.text;
            run.box = {10, 80, 180, 40};
            list.AddText(run);
            if (s.extra) {
                q.position = {100, 100};
                list.AddQuad(q);
            }
        };
        const auto whole = [&](const Scene& s) {
            SdlRenderBackend full(SDL_CreateSoftwareRenderer(fresh), options(fresh, false));
            DrawList list;
            build(list, full.CreateTexture(ball), s);
            full.Draw(list);
            return full.ReadPixels();
        };
        struct Step {
            const char* name;
            Scene scene;
            int64_t mostPixels; // of 40000
        };
        const Step steps[] = {
            {"first frame", {}, 40000},
            {"the same again", {}, 0},
            {"the ball moved", {{60, 50}}, 8000},
            {"the ball turned", {{60, 50}, 30}, 8000},
            {"the text changed", {{60, 50}, 30, "Score 990"}, 16000},
            {"an item more", {{60, 50}, 30, "Score 990", true}, 40000},
        };
        DrawList list;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            build(list, partialBall, step.scene);
            partial.Draw(list);
            EXPECT_LE(partial.stats().pixelsRedrawn, step.mostPixels);
            const Image got = partial.ReadPixels(), want = whole(step.scene);
            ASSERT_EQ(got.pixels().size(), want.pixels().size());
            EXPECT_EQ(Compare(got, want, 0).differing, 0);
        }
        EXPECT_EQ(partial.stats().pixelsRedrawn, 40000); // an item more: drawn whole
        partial.RedrawAll();
        partial.Draw(list);
        EXPECT_EQ(partial.stats().pixelsRedrawn, 40000);
    }
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
}

// Without a direct target (a GPU's output keeps nothing between frames) a frame with any change is drawn
// and shown whole, and a frame like the last is neither drawn nor shown, until a whole frame is asked for.
TEST(SdlSoftBlit, WithoutADirectTargetAnUnchangedFrameIsNeitherDrawnNorShown) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    SdlRenderOptions options = CanvasOptions(fonts, {100, 100});
    options.redrawChangesOnly = true;
    WithBackend(options, {100, 100}, false, [&](SdlRenderBackend& backend) {
        ASSERT_FALSE(backend.drawsDirectly());
        const TextureId white = backend.CreateTexture(Image(8, 8, Color::White()));
        const auto frame = [&](Vec2 at, const char* text) {
            DrawList list;
            list.SetClearColor(Color{0, 0, 1, 1});
            Quad q;
            q.texture = white;
            q.size = {20, 20};
            q.position = at;
            list.AddQuad(q);
            TextRun run;
            run.text = text;
            run.box = {0, 0, 100, 30};
            list.AddText(run);
            backend.Draw(list);
            const RenderStats drawn = backend.stats();
            backend.Present();
            return std::pair{drawn, backend.stats().shown};
        };
        struct Step {
            const char* name;
            Vec2 at;
            const char* text;
            bool redrawAll;
            bool drawn;
        };
        const Step steps[] = {{"first frame", {30, 50}, "7", false, true},
                              {"the same again", {30, 50}, "7", false, false},
                              {"and again", {30, 50}, "7", false, false},
                              {"the square moved", {70, 50}, "7", false, true},
                              {"the text changed", {70, 50}, "8", false, true},
                              {"still", {70, 50}, "8", false, false},
                              {"a whole frame asked for", {70, 50}, "8", true, true}};
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.redrawAll)
                backend.RedrawAll();
            const auto [stats, shown] = frame(step.at, step.text);
            EXPECT_EQ(shown, step.drawn);
            EXPECT_EQ(stats.pixelsRedrawn, step.drawn ? 100 * 100 : 0);
            EXPECT_EQ(stats.itemsDrawn, step.drawn ? 2 : 0);
        }
        // The output shows the last frame drawn: the square where it moved to.
        const Image out = backend.ReadPixels();
        EXPECT_GT(out.GetPixel(70, 50).r, 0.9f);
        EXPECT_LT(out.GetPixel(30, 50).r, 0.1f);
    });
}

// Turned and mirrored pictures are mapped straight into the pixels: a quarter turn puts the source's top
// row down the output's right column; a mirrored copy swaps left and right; tints apply.
TEST(SdlSoftBlit, TransformedBlitsTurnAndMirror) {
    // 4x2 source: left half red, right half blue, opaque.
    std::vector<uint32_t> px(8);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            px[y * 4 + x] = x < 2 ? Px(255, 0, 0) : Px(0, 0, 255);
    const soft::Source src{px.data(), 4, 4, 2, true};
    {
        Canvas c(4, 4, Px(0, 0, 0));
        // A quarter turn clockwise: the top edge runs down from (2, 0), the left edge runs left.
        EXPECT_EQ(soft::BlitTransformed(c.target, c.all(), src, {0, 0, 4, 2}, {2, 0}, {0, 4}, {-2, 0},
                                        Color::White()),
                  8);
        EXPECT_EQ(c.at(1, 0), Px(255, 0, 0));
        EXPECT_EQ(c.at(0, 1), Px(255, 0, 0));
        EXPECT_EQ(c.at(1, 3), Px(0, 0, 255));
        EXPECT_EQ(c.at(3, 0), Px(0, 0, 0)); // outside the turned picture
    }
    {
        Canvas c(4, 2, Px(0, 0, 0));
        // Mirrored: the top-left corner lands on the right.
        soft::BlitTransformed(c.target, c.all(), src, {0, 0, 4, 2}, {4, 0}, {-4, 0}, {0, 2},
                              Color{1, 1, 1, 0.5f});
        EXPECT_NEAR(Channel(c.at(0, 0), 0), 128, 1); // blue, half faded
        EXPECT_EQ(Channel(c.at(0, 0), 16), 0);
        EXPECT_NEAR(Channel(c.at(3, 1), 16), 128, 1); // red
    }
}

// A turned sprite drawn directly looks like SDL's own triangle filler's (but for a few edge pixels) and
// takes no SDL call.
TEST(SdlSoftBlit, TurnedQuadsMatchSdlGeometry) {
    SdlInit init(0);
    const FontFiles fonts = FontLocator::Resolve({});
    Image ball(40, 40);
    Painter(ball).ShadedBall({20, 20}, 19, BallShading{Color::FromHex("#e8a040")});
    Painter(ball).FillRoundedRect({0, 0, 40, 8}, 0, Color{0, 0.6f, 0, 1}); // a band marks which way is up
    const auto render = [&](bool direct) {
        return DrawOnSurface(CanvasOptions(fonts, {160, 160}, false), {160, 160}, direct,
                             [&](SdlRenderBackend& backend, DrawList& list) {
                                 list.SetClearColor(Color::FromHex("#204060"));
                                 Quad q;
                                 q.texture = backend.CreateTexture(ball);
                                 q.size = {60, 60};
                                 q.position = {50, 50};
                                 q.rotation = 33;
                                 list.AddQuad(q);
                                 q.position = {115, 110};
                                 q.rotation = 0;
                                 q.scale = {-1, 1}; // mirrored
                                 q.tint = Color{1, 1, 1, 0.7f};
                                 list.AddQuad(q);
                             });
    };
    const auto [a, directStats] = render(true);
    const auto [b, sdlStats] = render(false);
    EXPECT_EQ(directStats.drawCalls, 0);
    ASSERT_EQ(a.width(), b.width());
    // SDL's filler covers one more row and column: a pixel matches when SDL drew its colour at it or
    // next to it.
    const auto close = [](Color p, Color r) {
        return std::abs(p.r - r.r) + std::abs(p.g - r.g) + std::abs(p.b - r.b) <= 0.1f;
    };
    int differing = 0, drawn = 0;
    const Color background = Color::FromHex("#204060");
    for (int y = 1; y + 1 < a.height(); ++y) {
        for (int x = 1; x + 1 < a.width(); ++x) {
            const Color p = a.GetPixel(x, y);
            drawn += std::abs(p.r - background.r) > 0.05f;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = close(p, b.GetPixel(x + dx, y + dy));
            differing += !matched;
        }
    }
    EXPECT_GT(drawn, 4000);            // both sprites are there
    EXPECT_LT(differing, drawn / 100); // nothing turned or mirrored the other way
}
