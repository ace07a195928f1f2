// Every named picture is painted, at the size the catalog promises, with something visible in it; the
// names the game looks up by index exist; painting is repeatable byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "art/GameArt.h"
#include "art/MapPainter.h"
#include "support/Expect.h"

using Art::ArtSettings;
using Art::GameArt;
using testsupport::SameBytes;

namespace {

// Fraction of pixels with any coverage.
double VisibleFraction(const engine::Image& image) {
    const auto px = image.pixels();
    std::size_t visible = 0;
    for (std::size_t i = 3; i < px.size(); i += 4)
        visible += px[i] > 8 ? 1 : 0;
    return image.empty() ? 0.0 : static_cast<double>(visible) / (image.width() * image.height());
}

// One painting of everything at half size, shared by the tests that only read it.
class AllPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = new GameArt(ArtSettings{.scale = 0.5f});
        art_->PaintAll();
    }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }
    static GameArt* art_;
};
GameArt* AllPictures::art_ = nullptr;

TEST_F(AllPictures, EveryNameIsPaintedAtItsSizeWithSomethingVisible) {
    const auto& names = GameArt::Names();
    ASSERT_GE(names.size(), 100u);
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const Art::PictureSpec* spec = Art::FindPicture(name);
        ASSERT_NE(spec, nullptr);
        const engine::Image& image = art_->Picture(name);
        const engine::Size2i expected = Art::ScaledSize(spec->designSize, 0.5f);
        EXPECT_EQ(image.width(), expected.w);
        EXPECT_EQ(image.height(), expected.h);
        EXPECT_EQ(art_->SizeOf(name), expected);
        // Thin rings and sparks cover little of their square; nothing should be (nearly) blank.
        EXPECT_GT(VisibleFraction(image), 0.04);
    }
}

TEST_F(AllPictures, BackgroundsAreOpaqueAndPicturesOnTheBoardHaveClearCorners) {
    for (std::string_view name : {"bg_board", "bg_home"})
        EXPECT_DOUBLE_EQ(VisibleFraction(art_->Picture(name)), 1.0) << name;
    // A ball is round: its corner pixels are empty, so neighbouring balls never show a square edge.
    for (int i = 0; i < 14; ++i) {
        const engine::Image& ball = art_->Picture(GameArt::BallPictureName(i));
        for (auto [x, y] : {std::pair{0, 0}, {ball.width() - 1, 0}, {0, ball.height() - 1}})
            EXPECT_EQ(ball.GetPixel(x, y).a, 0.0f) << GameArt::BallPictureName(i);
    }
}

TEST(GameArtNames, AreUniqueAndEveryIndexHelperNamesAPicture) {
    const auto& names = GameArt::Names();
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    struct Helper {
        const char* what;
        std::string_view (*name)(int);
        int first, last;
    };
    const Helper helpers[] = {
        {"ball", GameArt::BallPictureName, 0, 13}, {"double", GameArt::DoublePictureName, 0, 4},
        {"badge", GameArt::FigureBadgeName, 0, 5}, {"dot", GameArt::AimDotName, 0, 5},
        {"glow", GameArt::LauncherGlowName, 1, 5}, {"prop", GameArt::PropIconName, 0, 3}};
    for (const Helper& h : helpers) {
        SCOPED_TRACE(h.what);
        std::set<std::string_view> seen;
        for (int i = h.first; i <= h.last; ++i) {
            EXPECT_TRUE(GameArt::Has(h.name(i))) << i;
            seen.insert(h.name(i));
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(h.last - h.first + 1));
        EXPECT_TRUE(h.name(h.first - 1).empty());
        EXPECT_TRUE(h.name(h.last + 1).empty());
    }
    EXPECT_EQ(GameArt::BallPictureName(0), "ball_red");
    EXPECT_EQ(GameArt::BallPictureName(13), "ball_ice");
    EXPECT_EQ(GameArt::FigureBadgeName(0), "figure_badge_3");
}

TEST(GameArtNames, UnknownNameGivesAnEmptyPictureAndNoSize) {
    GameArt art;
    EXPECT_FALSE(GameArt::Has("ball_pink"));
    EXPECT_TRUE(art.Picture("ball_pink").empty());
    EXPECT_EQ(art.SizeOf("ball_pink"), (engine::Size2i{0, 0}));
    EXPECT_FALSE(art.GetSprite("ball_red").valid()); // no backend to make a texture with
}

TEST(GameArtScale, PicturesFollowTheScaleAndUnusableScalesFallBackToFull) {
    struct Case {
        float scale;
        engine::Size2i ball, background;
    };
    const Case cases[] = {{1.0f, {100, 100}, {1080, 1920}},
                          {0.5f, {50, 50}, {540, 960}},
                          {0.25f, {25, 25}, {270, 480}},
                          {0.0f, {100, 100}, {1080, 1920}},
                          {-2.0f, {100, 100}, {1080, 1920}},
                          {std::numeric_limits<float>::quiet_NaN(), {100, 100}, {1080, 1920}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        GameArt art(ArtSettings{.scale = c.scale});
        EXPECT_EQ(art.SizeOf("ball_green"), c.ball);
        EXPECT_EQ(art.SizeOf("bg_board"), c.background);
        const engine::Image& ball = art.Picture("ball_green");
        EXPECT_EQ((engine::Size2i{ball.width(), ball.height()}), c.ball);
    }
    // World pictures may be painted at a scale of their own (the ball at the size the window draws it).
    GameArt own(ArtSettings{.scale = 0.5f, .worldScale = 0.44f});
    EXPECT_EQ(own.SizeOf("ball_green"), (engine::Size2i{44, 44}));
    EXPECT_EQ(own.Picture("ball_green").width(), 44);
    EXPECT_EQ(own.SizeOf("bg_board"), (engine::Size2i{540, 960})) << "screen pictures keep the scale";
    // Tiny scales never give an empty picture.
    GameArt tiny(ArtSettings{.scale = 0.001f});
    EXPECT_EQ(tiny.SizeOf("aim_dot_0"), (engine::Size2i{1, 1}));
    EXPECT_FALSE(tiny.Picture("aim_dot_0").empty());
}

TEST(GameArtPainting, IsTheSameBytesEveryTimeAndOnAnyNumberOfThreads) {
    GameArt first(ArtSettings{.scale = 0.25f});
    GameArt second(ArtSettings{.scale = 0.25f});
    GameArt threaded(ArtSettings{.scale = 0.25f});
    first.PaintAll(1);
    second.PaintAll(1);
    threaded.PaintAll(4);
    for (std::string_view name : GameArt::Names()) {
        EXPECT_TRUE(SameBytes(first.Picture(name), second.Picture(name))) << name;
        EXPECT_TRUE(SameBytes(first.Picture(name), threaded.Picture(name))) << name;
    }
    // Painting on first use gives the same picture as painting everything up front.
    GameArt lazy(ArtSettings{.scale = 0.25f});
    for (std::string_view name : {"ball_ice", "bg_home", "button_green", "figure_badge_7"})
        EXPECT_TRUE(SameBytes(lazy.Picture(name), first.Picture(name))) << name;
}

TEST(GameArtPainting, FigureBadgesShowDifferentNumbers) {
    GameArt art;
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_FALSE(
                SameBytes(art.Picture(GameArt::FigureBadgeName(a)), art.Picture(GameArt::FigureBadgeName(b))))
                << a << " " << b;
}

} // namespace

// The map's path begins at level 1 on the starting beach (no dots below it, across the sand and behind the
// play button); every other block's path still enters at its bottom middle to meet the block below.
TEST(MapPath, StartsAtLevelOneOnTheBeachAndEntersAtTheBottomElsewhere) {
    namespace Map = Art::MapPainter;
    for (int t = 0; t < Map::kBlockTemplates; ++t) {
        SCOPED_TRACE(t);
        const auto dots = Map::PathDots(t);
        ASSERT_FALSE(dots.empty());
        const engine::Vec2 first = Map::LevelSpots(t)[0];
        float lowest = dots.front().y;
        for (const engine::Vec2 d : dots)
            lowest = std::min(lowest, d.y);
        if (t == 0)
            EXPECT_GE(lowest, first.y - 5);
        else
            EXPECT_LT(lowest, 40);
    }
}
