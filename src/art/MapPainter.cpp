/*
 * Paints the map's scenery blocks and a handful of map icons into images, and works out where a
 * block's level spots and path dots lie. Block runs the steps for one block in painter's order:
 * the sea overwrites the image, then waves, the template's scenery and last the path dots go on
 * top. LevelSpots feeds PathDots, which runs a smooth curve through the spots, so the dots and the
 * level buttons come from one table. Block scenery is given in design units with y up and turned
 * into pixels by BlockPainter, while the icon functions at the end work straight in pixels with y
 * down, scaled from the image width.
 */
#include "art/MapPainter.h"

#include <cmath>
#include <vector>

#include "art/ArtPalette.h"
#include "art/Glyphs.h"
#include "art/UiPainter.h"

namespace Art::MapPainter {

namespace {

// The level spots of each template, lowest first, in design units with y up.
constexpr std::array<std::array<Vec2, 4>, kBlockTemplates> kSpots{{
    {{{540, 470}, {300, 630}, {560, 780}, {800, 940}}}, // the starting beach
    {{{780, 120}, {560, 290}, {300, 460}, {500, 640}}}, // lagoon
    {{{300, 120}, {520, 300}, {780, 470}, {560, 650}}}, // coral reef
    {{{700, 110}, {820, 300}, {560, 470}, {300, 640}}}, // lighthouse rocks
    {{{380, 120}, {240, 300}, {500, 470}, {780, 640}}}, // open sea with a sail
    {{{760, 120}, {520, 300}, {300, 470}, {420, 650}}}, // the volcano
    {{{320, 120}, {560, 280}, {800, 450}, {620, 640}}}, // jungle shore
    {{{560, 110}, {300, 300}, {460, 480}, {760, 640}}}, // the wreck on the sandbar
    {{{760, 110}, {780, 300}, {520, 460}, {300, 640}}}, // harbour village
}};

// An ellipse's distance, roughly (exact on its axes): enough under a wide blur, and far cheaper than
// the true distance.
struct RoughEllipse {
    // Centre and radii are in pixels, already converted by the caller. Both radii must be
    // non-zero, as the distance divides by them.
    Vec2 c;
    Vec2 r;
    // Scales the plane so the ellipse becomes a unit circle, then turns the result back into
    // pixels with the smaller radius. For radii {100, 50}, a point 50 above the short end gives (2
    // - 1) * 50 = 50, and a point 100 beyond the long end gives 50 too, so a blur spreads further
    // along the long axis. Negative inside, zero on the rim.
    float operator()(Vec2 p) const {
        const float dx = (p.x - c.x) / r.x, dy = (p.y - c.y) / r.y;
        return (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(r.x, r.y);
    }
    // The box of the shape itself, without room for a blur.
    Box bounds() const { return Box::Around(c, r.x, r.y); }
};

// Colours shared by several painters below. Changing a sand or shallow tone here also changes
// FinishFlag, which is meant to sit on the same sea.
const Color kSeaSide = Hex("#2B93DA");
const Color kSeaMiddle = Hex("#3DB2EC");
const Color kShallow = Hex("#7FE6F2");
const Color kSand = Hex("#FFE2A6");
const Color kSandDeep = Hex("#EDBF78");
const Color kGrass = Hex("#43C273");
const Color kGrassDeep = Hex("#2A9A61");
const Color kRock = Hex("#8C93A8");
const Color kRockDeep = Hex("#5E667D");
const Color kWood = Hex("#A2683A");
const Color kFoam = Rgba(1, 1, 1, 0.8f);

// Paints one block, in design units (y up) scaled to the picture.
class BlockPainter {
public:
    // One scale, taken from the width, serves both axes, so shapes keep their proportions. The
    // height then decides how many design units fit vertically: top_ is the pixel height divided
    // by that scale.
    explicit BlockPainter(engine::Image& image)
        : canvas_(image), k_(static_cast<float>(image.width()) / kBlockWidth),
          h_(static_cast<float>(image.height())), top_(h_ / k_) {}

    // Converts a position, flipping y. With k_ = 0.5 and an image 400 pixels high, design {100, 0}
    // becomes {50, 400} on the bottom edge and design y 800 becomes 0 at the top. Offsets added
    // inside the call count y upwards; offsets added to its result count y downwards, and the
    // painters below use both.
    Vec2 P(Vec2 design) const { return {design.x * k_, h_ - design.y * k_}; }
    // Converts a length or radius; there is no flip, so it must not be used for a y position.
    float S(float design) const { return design * k_; }
    Canvas& canvas() { return canvas_; }

    // The sea: lighter along the middle, where the path runs; the same at every block's top and bottom.
    void Sea() {
        // The colour depends on x alone, so one row is worked out and copied to the others. That
        // is also what lets two blocks meet without a visible seam.
        engine::Image& image = canvas_.image();
        const int w = image.width();
        std::vector<uint8_t> row(static_cast<std::size_t>(w) * 4);
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / static_cast<float>(w);
            // The squared sine is 0 at both side edges, 0.5 a quarter of the way in and 1 in the
            // middle.
            const float t = std::pow(std::sin(u * 3.14159265f), 2.0f);
            const Color c = Mix(kSeaSide, kSeaMiddle, t);
            uint8_t* d = &row[static_cast<std::size_t>(x) * 4];
            d[0] = Canvas::ToByte(c.r);
            d[1] = Canvas::ToByte(c.g);
            d[2] = Canvas::ToByte(c.b);
            d[3] = 255;
        }
        // Writes the pixels directly with full alpha instead of blending, so whatever was in the
        // image is lost. It has to run before the other painters.
        auto px = image.pixels();
        for (int y = 0; y < image.height(); ++y)
            std::copy(row.begin(), row.end(), px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    }

    // Little white wave marks, kept off the block's top and bottom edges.
    void Waves(uint32_t seed, int count) {
        // Three neighbouring seeds give independent values for x, y and length. The centres stay
        // between y 40 and top_ - 40, which keeps the marks from being cut at a seam.
        for (int i = 0; i < count; ++i) {
            const Vec2 c = P({60 + 960 * Hash01(i, seed), 40 + (top_ - 80) * Hash01(i, seed + 1)});
            const float len = S(14 + 18 * Hash01(i, seed + 2));
            Strokes wave(S(2.6f));
            wave.Arc(c, len, 200, 340, 8);
            canvas_.Fill(wave.bounds(), wave, Rgba(1, 1, 1, 0.35f));
        }
    }

    // The pale water is a wide blurred shadow with no offset, in design units like the radii. It
    // must be painted before the land it surrounds, or it would tint the sand.
    void Shallows(Vec2 c, Vec2 r, float blur = 46) {
        const RoughEllipse e{P(c), {S(r.x), S(r.y)}};
        canvas_.Shadow(e.bounds(), e, WithAlpha(kShallow, 0.75f), S(blur));
    }

    // Built from the water up: pale shallows, foam, sand, grass, palm. Each layer is smaller than
    // the one before, so a rim of the lower one stays visible; the foam shows as a band 8 units
    // wide at the sides and 6 at top and bottom.
    void Island(Vec2 c, Vec2 r, bool palm, bool hill = true) {
        Shallows(c, r + Vec2{40, 30});
        const Ellipse foam{P(c), {S(r.x + 8), S(r.y + 6)}};
        canvas_.Fill(foam.bounds(), foam, kFoam);
        const Ellipse sand{P(c), {S(r.x), S(r.y)}};
        canvas_.Fill(sand.bounds(), sand,
                     LinearPaint(P(c + Vec2{0, r.y}), P(c - Vec2{0, r.y}), kSand, kSandDeep));
        // The grass is shifted up and to the left, which leaves a broader beach at the lower
        // right.
        if (hill) {
            const Ellipse grass{P(c + Vec2{-r.x * 0.15f, r.y * 0.15f}), {S(r.x * 0.62f), S(r.y * 0.6f)}};
            canvas_.Fill(grass.bounds(), grass,
                         LinearPaint(P(c + Vec2{0, r.y}), P(c - Vec2{0, r.y * 0.4f}), kGrass, kGrassDeep));
        }
        // The palm's size follows the smaller radius: an island of {110, 55} gets one of 55 * 1.3
        // = 71.5 units, standing 27.5 units right of the centre.
        if (palm)
            Palm(c + Vec2{r.x * 0.25f, 0}, std::min(r.x, r.y) * 1.3f);
    }

    // Only the foot is a design position. From here on offsets are pixels with y down, so the
    // negative y values make the trunk rise.
    void Palm(Vec2 footDesign, float size) {
        const Vec2 foot = P(footDesign);
        const float s = S(size);
        Strokes trunk(s * 0.07f);
        const Vec2 top = foot + Vec2{s * 0.25f, -s * 0.9f};
        trunk.Add({foot, foot + Vec2{s * 0.08f, -s * 0.45f}, top});
        canvas_.Fill(trunk.bounds(), trunk, LinearPaint(foot, top, Hex("#8E5A2C"), Hex("#C88A4A")));
        // The leaf angles are -160, -125, -90, -55 and -20, a fan symmetrical about -90. The
        // leaves come after the trunk and cover its top end.
        for (int i = 0; i < 5; ++i) {
            const float a = -160.0f + i * 35.0f;
            const Ellipse leaf{top + Rotate({s * 0.38f, 0}, a), {s * 0.4f, s * 0.1f}};
            const Vec2 lc = leaf.c;
            // An Ellipse is axis-aligned, so instead of turning the leaf the sample point is
            // turned back into its frame. The extra 10 degrees tilt the leaf against its own
            // spoke: the one placed at -90 lies at -80.
            const auto sdf = [leaf, lc, a](Vec2 p) { return leaf(lc + Rotate(p - lc, -a - 10)); };
            // The leaf's bounds describe it unturned, only 0.1 s high to either side. Turned
            // nearly upright it reaches almost 0.4 s, and without the wider box its tips would be
            // clipped.
            canvas_.Fill(leaf.bounds().Expand(s * 0.4f), sdf, i % 2 ? Hex("#2FAE62") : Hex("#3CC46F"));
        }
    }

    // Two overlapping circles make the stone, the smaller one to the lower right. The foam rings
    // the main circle: for r = 30 it reaches 37 units, while the small circle reaches 19.5 + 21 =
    // 40.5 and pokes through it.
    void Rock(Vec2 c, float r) {
        const Circle foam{P(c), S(r + 7)};
        canvas_.Fill(foam.bounds(), foam, kFoam);
        const Circle a{P(c), S(r)};
        const Circle b{P(c + Vec2{r * 0.6f, -r * 0.25f}), S(r * 0.7f)};
        const auto rock = Union(a, b);
        // The fill needs the box of both circles, since the second sticks out of the first one's
        // bounds.
        const Box box = a.bounds().Union(b.bounds());
        canvas_.Fill(box, rock, LinearPaint(P(c + Vec2{0, r}), P(c - Vec2{0, r}), kRock, kRockDeep));
        const Circle glint{P(c + Vec2{-r * 0.3f, r * 0.35f}), S(r * 0.25f)};
        canvas_.Fill(glint.bounds(), glint, Rgba(1, 1, 1, 0.3f));
    }

    // Scatters nine coral blobs over a flattened disc. The same seed gives the same reef, so a
    // block looks alike each time it is painted.
    void Reef(Vec2 c, float r, uint32_t seed) {
        Shallows(c, {r * 1.2f, r * 0.8f}, 30);
        const Color corals[] = {Hex("#FF7A8A"), Hex("#FF9D4D"), Hex("#C77DFF"), Hex("#FF5FA2")};
        for (int i = 0; i < 9; ++i) {
            const float a = 6.2831853f * Hash01(i, seed);
            // The square root spreads the blobs evenly by area; without it they would crowd the
            // centre. A hash of 0.25 lands at half the full distance, not at a quarter.
            const float d = r * 0.8f * std::sqrt(Hash01(i, seed + 1));
            const Vec2 at = c + Vec2{std::cos(a) * d, std::sin(a) * d * 0.6f};
            const float cr = r * (0.14f + 0.12f * Hash01(i, seed + 2));
            const Circle blob{P(at), S(cr)};
            const Color col = corals[i % 4];
            // Shadow and fill are done blob by blob, so a later blob also throws its shadow on the
            // earlier ones it overlaps.
            canvas_.Shadow(blob.bounds(), blob, Rgba(0.05f, 0.2f, 0.4f, 0.25f), S(4), {0, S(3)});
            canvas_.Fill(blob.bounds(), blob,
                         RadialPaint(P(at) - Vec2{S(cr * 0.3f), S(cr * 0.3f)}, S(cr * 1.4f),
                                     {{0, Lighten(col, 0.35f)}, {1, col}}));
        }
    }

    // The given point is the middle of the deck line: the hull hangs 0.2 s below it and the mast
    // rises 0.8 s above. The size is the deck's length.
    void Boat(Vec2 c, float size) {
        const Vec2 o = P(c);
        const float s = S(size);
        const Polygon hull({o + Vec2{-s * 0.5f, 0}, o + Vec2{s * 0.5f, 0}, o + Vec2{s * 0.36f, s * 0.2f},
                            o + Vec2{-s * 0.36f, s * 0.2f}},
                           s * 0.02f);
        canvas_.Shadow(hull.bounds(), hull, Rgba(0, 0.1f, 0.3f, 0.3f), s * 0.05f, {0, s * 0.06f});
        canvas_.Fill(hull.bounds(), hull, Hex("#E8553F"));
        const Capsule mast{o + Vec2{0, 0}, o + Vec2{0, -s * 0.8f}, s * 0.025f};
        canvas_.Fill(mast.bounds(), mast, kWood);
        const Polygon sail({o + Vec2{s * 0.04f, -s * 0.78f}, o + Vec2{s * 0.42f, -s * 0.08f},
                            o + Vec2{s * 0.04f, -s * 0.08f}},
                           s * 0.02f);
        canvas_.Fill(sail.bounds(), sail, Palette::White());
        const Polygon flag({o + Vec2{-s * 0.02f, -s * 0.8f}, o + Vec2{-s * 0.2f, -s * 0.72f},
                            o + Vec2{-s * 0.02f, -s * 0.66f}});
        canvas_.Fill(flag.bounds(), flag, Hex("#FFC83A"));
    }

    // The rock goes first so the tower stands on it; a size of 150 gives a rock of radius 67.5.
    void Lighthouse(Vec2 base, float size) {
        Rock(base, size * 0.45f);
        const Vec2 o = P(base);
        const float s = S(size);
        const Polygon tower({o + Vec2{-s * 0.14f, -s * 0.1f}, o + Vec2{s * 0.14f, -s * 0.1f},
                             o + Vec2{s * 0.09f, -s * 0.9f}, o + Vec2{-s * 0.09f, -s * 0.9f}});
        canvas_.Fill(tower.bounds(), tower, Palette::White());
        for (int i = 0; i < 2; ++i) {
            // Heights are negative because up is minus here. The bands run from 0.3 s to 0.43 s
            // and from 0.6 s to 0.73 s above the base.
            const float y0 = -s * (0.3f + 0.3f * i), y1 = y0 - s * 0.13f;
            const Polygon band({o + Vec2{-s * 0.14f, y0}, o + Vec2{s * 0.14f, y0}, o + Vec2{s * 0.14f, y1},
                                o + Vec2{-s * 0.14f, y1}});
            canvas_.FillInside(band.bounds(), band, Hex("#F4504E"));
        }
        const Circle lamp{o + Vec2{0, -s * 0.98f}, s * 0.1f};
        // A bright shadow without an offset acts as a glow. It comes before the lamp so that it
        // shows around it and does not veil it.
        canvas_.Shadow(lamp.bounds(), lamp, Rgba(1, 0.95f, 0.5f, 0.8f), s * 0.18f);
        canvas_.Fill(lamp.bounds(), lamp, Hex("#FFE66B"));
        const Polygon roof(
            {o + Vec2{-s * 0.13f, -s * 1.04f}, o + Vec2{s * 0.13f, -s * 1.04f}, o + Vec2{0, -s * 1.2f}});
        canvas_.Fill(roof.bounds(), roof, Hex("#F4504E"));
    }

    // The island is bare, with no palm or hill, because the cone takes their place.
    void Volcano(Vec2 c, float size) {
        Island(c, {size * 0.9f, size * 0.45f}, false, false);
        const Vec2 o = P(c);
        const float s = S(size);
        const Polygon cone({o + Vec2{-s * 0.7f, s * 0.12f}, o + Vec2{s * 0.7f, s * 0.12f},
                            o + Vec2{s * 0.16f, -s * 0.62f}, o + Vec2{-s * 0.16f, -s * 0.62f}},
                           s * 0.03f);
        canvas_.Fill(cone.bounds(), cone,
                     LinearPaint(o + Vec2{0, -s * 0.6f}, o, Hex("#9C6B4E"), Hex("#6E4A3A")));
        // The lava's upper corners are the same two points as the cone's rim. Move one and the
        // other must follow, or a gap opens at the crater.
        const Polygon lava({o + Vec2{-s * 0.16f, -s * 0.62f}, o + Vec2{s * 0.16f, -s * 0.62f},
                            o + Vec2{s * 0.05f, -s * 0.35f}, o + Vec2{-s * 0.08f, -s * 0.3f}},
                           s * 0.02f);
        canvas_.Fill(lava.bounds(), lava, Hex("#FF7A2E"));
        // The puffs grow and drift to the right as they rise, with radii of 0.1, 0.14 and 0.18 s.
        for (int i = 0; i < 3; ++i) {
            const Circle puff{o + Vec2{s * (0.05f + 0.12f * i), -s * (0.78f + 0.16f * i)},
                              s * (0.1f + 0.04f * i)};
            canvas_.Fill(puff.bounds(), puff, Rgba(0.92f, 0.94f, 0.98f, 0.85f));
        }
    }

    // A stretch of coast bulging in from the left or right edge, shrinking to nothing at both ends of
    // the block.
    void Shore(bool left, float yCentre, float halfLength, float depth, bool jungle) {
        // The ellipse's centre lies a quarter of the depth outside the block, so the coast reaches
        // in by three quarters of it. A left shore of depth 130 is centred at x = -32.5 and ends
        // at 97.5.
        const float x = left ? -depth * 0.25f : kBlockWidth + depth * 0.25f;
        const Vec2 c{x, yCentre};
        Shallows(c, {depth + 30, halfLength + 20});
        const Ellipse foam{P(c), {S(depth + 8), S(halfLength + 6)}};
        canvas_.Fill(foam.bounds(), foam, kFoam);
        const Ellipse sand{P(c), {S(depth), S(halfLength)}};
        canvas_.Fill(sand.bounds(), sand, kSand);
        if (jungle) {
            const Ellipse green{P(c), {S(depth * 0.7f), S(halfLength * 0.85f)}};
            canvas_.Fill(green.bounds(), green,
                         LinearPaint(P(c + Vec2{0, halfLength}), P(c), kGrass, kGrassDeep));
            for (int i = 0; i < 3; ++i) {
                // Palms stand at half the half-length below the centre, at the centre and the same
                // above it: 440, 540 and 640 for a centre of 540 and a half-length of 200.
                const float y = yCentre - halfLength * 0.5f + halfLength * 0.5f * i;
                Palm({left ? depth * 0.45f : kBlockWidth - depth * 0.45f, y}, 90);
            }
        }
    }

    // The beach the journey starts from, along the bottom edge.
    void StartBeach() {
        const float w = static_cast<float>(canvas_.image().width());
        // Gives the shoreline's pixel row for a pixel column. The sand's edge lies 254 to 306
        // design units above the bottom, waving a little more than once across the width.
        const auto shoreY = [&](float x) { return h_ - S(280 + 26 * std::sin(x / w * 7.0f)); };
        engine::Image& image = canvas_.image();
        // Only the rows the shore can reach (its highest point, less the foam).
        const int top = std::max(0, static_cast<int>(h_ - S(280 + 26 + 16)));
        // The shoreline depends on the column alone, so its sine is taken once per column and not
        // again for each pixel.
        std::vector<float> edges(static_cast<std::size_t>(image.width()));
        for (int x = 0; x < image.width(); ++x)
            edges[static_cast<std::size_t>(x)] = shoreY(x + 0.5f);
        for (int y = top; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const float edge = edges[static_cast<std::size_t>(x)];
                // Distance below the shoreline in pixels, measured at the pixel's centre: positive
                // on the sand, negative towards the sea.
                const float d = (y + 0.5f) - edge;
                // The 14 units above the shoreline are foam, and below it the sand darkens over
                // 260 units. The last argument softens the foam's outer edge: coverage starts just
                // above one half and is full half a pixel further in.
                if (d > -S(14))
                    canvas_.Blend(x, y, d > 0 ? Mix(kSand, kSandDeep, Saturate(d / S(260))) : kFoam,
                                  Saturate(d + S(14) + 0.5f));
            }
        }
        // A little hut and a pier out to the first level.
        const Vec2 hut = P({170, 300});
        // The hut's point is the middle of its floor, in pixels. The wall rises 0.5 s, and the
        // roof starts at 0.45 s so the two overlap without a gap.
        const float s = S(110);
        const RoundBox wall{{hut.x - s * 0.4f, hut.y - s * 0.5f, hut.x + s * 0.4f, hut.y}, s * 0.04f};
        canvas_.Fill(wall.bounds(), wall, Hex("#D9A066"));
        const Polygon roof({hut + Vec2{-s * 0.55f, -s * 0.45f}, hut + Vec2{s * 0.55f, -s * 0.45f},
                            hut + Vec2{0, -s * 0.95f}},
                           s * 0.03f);
        canvas_.Fill(roof.bounds(), roof, Hex("#E8553F"));
        const RoundBox door{{hut.x - s * 0.1f, hut.y - s * 0.3f, hut.x + s * 0.1f, hut.y}, s * 0.03f};
        canvas_.Fill(door.bounds(), door, Hex("#7A4A26"));
        Palm({880, 290}, 150);
        Palm({990, 270}, 110);
    }

    // The sandbar is centred a fifth of the size below the ship, which leaves the hull lying on
    // its upper part.
    void Wreck(Vec2 c, float size) {
        Island(c + Vec2{0, -size * 0.2f}, {size * 0.9f, size * 0.3f}, false, false);
        const Vec2 o = P(c);
        const float s = S(size);
        // The corners are uneven on purpose of the list: the deck drops from 0.05 s above the
        // point on the left to 0.12 s below it on the right.
        const Polygon hull({o + Vec2{-s * 0.6f, -s * 0.05f}, o + Vec2{s * 0.5f, s * 0.12f},
                            o + Vec2{s * 0.38f, s * 0.3f}, o + Vec2{-s * 0.5f, s * 0.18f}},
                           s * 0.03f);
        canvas_.Fill(hull.bounds(), hull, Hex("#7A4A26"));
        for (int i = 0; i < 3; ++i) {
            const float x = -s * 0.35f + s * 0.3f * i;
            const Capsule plank{o + Vec2{x, s * 0.02f}, o + Vec2{x + s * 0.04f, s * 0.2f}, s * 0.02f};
            canvas_.Fill(plank.bounds(), plank, Hex("#5A361C"));
        }
        const Capsule mast{o + Vec2{-s * 0.05f, 0}, o + Vec2{s * 0.15f, -s * 0.6f}, s * 0.03f};
        canvas_.Fill(mast.bounds(), mast, kWood);
        const Polygon rag(
            {o + Vec2{s * 0.1f, -s * 0.45f}, o + Vec2{s * 0.35f, -s * 0.4f}, o + Vec2{s * 0.12f, -s * 0.3f}});
        canvas_.Fill(rag.bounds(), rag, Hex("#F6DFB8"));
    }

    void Village(Vec2 c, float size) {
        Island(c, {size, size * 0.45f}, false);
        const Color roofs[] = {Hex("#F4504E"), Hex("#3A9BF4"), Hex("#FF9D2E")};
        for (int i = 0; i < 3; ++i) {
            // The houses stand at -0.45, -0.03 and 0.39 of the size, with the middle one slightly
            // higher. For a size of 190 they are about 80 units apart and their roofs about 71
            // wide, so they do not touch.
            const Vec2 at = P(c + Vec2{-size * 0.45f + size * 0.42f * i, size * 0.05f * (i % 2)});
            const float s = S(size * 0.34f);
            const RoundBox wall{{at.x - s * 0.4f, at.y - s * 0.45f, at.x + s * 0.4f, at.y + s * 0.1f},
                                s * 0.05f};
            canvas_.Fill(wall.bounds(), wall, Hex("#FFF6E4"));
            const Polygon roof(
                {at + Vec2{-s * 0.55f, -s * 0.4f}, at + Vec2{s * 0.55f, -s * 0.4f}, at + Vec2{0, -s * 0.85f}},
                s * 0.03f);
            canvas_.Fill(roof.bounds(), roof, roofs[i]);
        }
        // The pier.
        const Vec2 a = P(c + Vec2{size * 0.8f, -size * 0.1f});
        // The pier starts on the sand at 0.8 of the size and ends at 1.5, well past the island's
        // edge at 1.0.
        const RoundBox pier{{a.x, a.y - S(8), a.x + S(size * 0.7f), a.y + S(8)}, S(3)};
        canvas_.Fill(pier.bounds(), pier, kWood);
        for (int i = 0; i < 4; ++i) {
            // The posts sit 12 units below the pier's middle line, so they overlap the 8-unit half
            // thickness by 2 and stick out underneath.
            const Circle post{a + Vec2{S(size * 0.18f * i + 10), S(12)}, S(6)};
            canvas_.Fill(post.bounds(), post, Hex("#5A361C"));
        }
    }

    void Fish(Vec2 c, float size, Color color, bool left) {
        const Vec2 o = P(c);
        // The sign d mirrors the fish: the tail lies on the -d side and the eye on the +d side.
        // Anything added here needs the same factor on its x offset.
        const float s = S(size), d = left ? -1.0f : 1.0f;
        const Ellipse body{o, {s * 0.5f, s * 0.28f}};
        const Polygon tail({o + Vec2{-d * s * 0.4f, 0}, o + Vec2{-d * s * 0.78f, -s * 0.26f},
                            o + Vec2{-d * s * 0.78f, s * 0.26f}},
                           s * 0.03f);
        const Box box = body.bounds().Union(tail.bounds());
        // Body and tail are joined into one shape so that they share one shadow and one gradient.
        const auto fish = Union(body, tail);
        canvas_.Shadow(box, fish, Rgba(0.02f, 0.2f, 0.45f, 0.3f), s * 0.06f, {0, s * 0.12f});
        canvas_.Fill(box, fish,
                     LinearPaint(o - Vec2{0, s * 0.3f}, o + Vec2{0, s * 0.3f}, Lighten(color, 0.3f), color));
        const Circle eye{o + Vec2{d * s * 0.25f, -s * 0.05f}, s * 0.07f};
        canvas_.Fill(eye.bounds(), eye, Palette::Ink());
    }

    // Uses three seeds in a row, for x, y and size. The schools on the map use seeds 4, 7, 10, 13
    // and 16, so no two share a value. The seed's parity turns the whole school: even swims left,
    // odd right.
    void FishSchool(Vec2 c, uint32_t seed) {
        const Color colors[] = {Hex("#FFB23E"), Hex("#FF7A8A"), Hex("#FFE14D")};
        for (int i = 0; i < 4; ++i) {
            const Vec2 at = c + Vec2{-60 + 120 * Hash01(i, seed), -40 + 80 * Hash01(i, seed + 1)};
            Fish(at, 46 + 16 * Hash01(i, seed + 2), colors[i % 3], seed % 2 == 0);
        }
    }

    // Faces left, with the eye at -0.3 s and the tail on the right. The tail is filled before the
    // body, which hides the joint, and both share one shadow laid down first.
    void Whale(Vec2 c, float size) {
        const Vec2 o = P(c);
        const float s = S(size);
        const Color back = Hex("#3C5BA8"), belly = Hex("#9FB7E8");
        const Ellipse body{o, {s * 0.5f, s * 0.22f}};
        const Polygon tail({o + Vec2{s * 0.42f, -s * 0.02f}, o + Vec2{s * 0.72f, -s * 0.3f},
                            o + Vec2{s * 0.62f, -s * 0.05f}, o + Vec2{s * 0.78f, s * 0.06f}},
                           s * 0.03f);
        canvas_.Shadow(body.bounds().Union(tail.bounds()), Union(body, tail), Rgba(0.02f, 0.15f, 0.4f, 0.35f),
                       s * 0.06f, {0, s * 0.1f});
        canvas_.Fill(tail.bounds(), tail, back);
        canvas_.Fill(body.bounds(), body,
                     LinearPaint(o - Vec2{0, s * 0.22f}, o + Vec2{0, s * 0.22f}, back, belly));
        const Ellipse bellyLine{o + Vec2{-s * 0.05f, s * 0.12f}, {s * 0.36f, s * 0.07f}};
        canvas_.FillInside(bellyLine.bounds(), bellyLine, Rgba(1, 1, 1, 0.35f));
        const Circle eye{o + Vec2{-s * 0.3f, -s * 0.02f}, s * 0.03f};
        canvas_.Fill(eye.bounds(), eye, Palette::Ink());
        // The spout.
        for (int i = 0; i < 3; ++i) {
            // The jets leave at -120, -90 and -60 degrees from a point level with the top of the
            // back. The drops sit at 0.26 s, just past the jets' ends at 0.22 s.
            const float a = -120.0f + 30.0f * i;
            Strokes jet(s * 0.025f);
            const Vec2 from = o + Vec2{-s * 0.12f, -s * 0.22f};
            jet.Add({from, from + Rotate({s * 0.22f, 0}, a)});
            canvas_.Fill(jet.bounds(), jet, Rgba(0.9f, 0.97f, 1, 0.9f));
            const Circle drop{from + Rotate({s * 0.26f, 0}, a), s * 0.035f};
            canvas_.Fill(drop.bounds(), drop, Rgba(0.9f, 0.97f, 1, 0.9f));
        }
    }

    void Turtle(Vec2 c, float size, float degrees) {
        const Vec2 o = P(c);
        const float s = S(size);
        // Local points are in units of the turtle's size with y down, turned about the shell's
        // centre; at 0 degrees the head points up. This turns positions only: the flipper ellipses
        // themselves stay axis-aligned.
        const auto at = [&](Vec2 local) { return o + Rotate(local * s, degrees); };
        const Color skin = Hex("#7CCB6A");
        for (int i = 0; i < 4; ++i) {
            const Vec2 f{i % 2 ? 0.3f : -0.3f, i < 2 ? -0.32f : 0.3f};
            const Ellipse flipper{at(f), {s * 0.16f, s * 0.09f}};
            canvas_.Fill(flipper.bounds(), flipper, skin);
        }
        // The head's centre is 0.5 s out with a radius of 0.14 s, so it just meets the shell's rim
        // at 0.36 s. Enlarging the shell covers the head, as the shell is painted later.
        const Circle head{at({0, -0.5f}), s * 0.14f};
        canvas_.Fill(head.bounds(), head, skin);
        const Ellipse shell{o, {s * 0.36f, s * 0.36f}};
        canvas_.Shadow(shell.bounds(), shell, Rgba(0.02f, 0.2f, 0.4f, 0.3f), s * 0.06f, {0, s * 0.08f});
        canvas_.Fill(shell.bounds(), shell,
                     RadialPaint(o, s * 0.4f, {{0, Hex("#5FAF4E")}, {1, Hex("#2F7A3A")}}));
        // Six plates on a ring of 0.2 s are 0.2 s apart, wider than their 0.16 s diameter, and
        // reach out to 0.28 s, inside the shell.
        for (int i = 0; i < 6; ++i) {
            const Circle plate{at(Rotate({0.2f, 0}, 60.0f * i)), s * 0.08f};
            canvas_.FillInside(plate.bounds(), plate, Rgba(1, 1, 0.7f, 0.25f));
        }
    }

    void Starfish(Vec2 c, float size) {
        // The start angle of -70 tilts the star by 20 degrees against the upright ones on the flag
        // and the calendar, which use -90.
        const Polygon star = Glyphs::Star(P(c), S(size), S(size * 0.45f), 5, -70, S(size * 0.12f));
        canvas_.Shadow(star.bounds(), star, Rgba(0.02f, 0.2f, 0.4f, 0.3f), S(4), {0, S(4)});
        canvas_.Fill(star.bounds(), star, Hex("#FF8A3D"));
        const Circle middle{P(c), S(size * 0.2f)};
        canvas_.Fill(middle.bounds(), middle, Hex("#FFB36B"));
    }

    void Gulls(Vec2 c, int count) {
        for (int i = 0; i < count; ++i) {
            const Vec2 o = P(c + Vec2{70.0f * i, (i % 2) * 30.0f});
            // Each gull is 3 units narrower than the one before: 22, 19, 16. The count must stay
            // at 8 or below, since the next one would have a negative width.
            const float w = S(22 - 3 * i);
            Strokes gull(S(3));
            // The wings are two separate strokes that meet at the body, which keeps a sharp dip
            // between them.
            gull.Add({o + Vec2{-w, -w * 0.2f}, o + Vec2{-w * 0.45f, -w * 0.55f}, o});
            gull.Add({o, o + Vec2{w * 0.45f, -w * 0.55f}, o + Vec2{w, -w * 0.2f}});
            canvas_.Fill(gull.bounds(), gull, Palette::White());
        }
    }

    void Chest(Vec2 c, float size) {
        Shallows(c, {size * 0.9f, size * 0.5f}, 24);
        const Vec2 o = P(c);
        const float s = S(size);
        const RoundBox box{{o.x - s * 0.45f, o.y - s * 0.15f, o.x + s * 0.45f, o.y + s * 0.3f}, s * 0.04f};
        const RoundBox lid{{o.x - s * 0.47f, o.y - s * 0.42f, o.x + s * 0.47f, o.y - s * 0.12f}, s * 0.14f};
        canvas_.Shadow(box.bounds().Union(lid.bounds()), Union(box, lid), Rgba(0.1f, 0.1f, 0.2f, 0.35f),
                       s * 0.05f, {0, s * 0.06f});
        // The glow lies over the chest's shadow but under the chest, so the light seems to come
        // from behind it.
        const Circle glow{o + Vec2{0, -s * 0.16f}, s * 0.5f};
        canvas_.Shadow(glow.bounds(), glow, Rgba(1, 0.9f, 0.4f, 0.5f), s * 0.3f);
        canvas_.Fill(box.bounds(), box, Hex("#9C5E2E"));
        canvas_.Fill(lid.bounds(), lid, Hex("#B9733A"));
        const RoundBox band{{o.x - s * 0.08f, o.y - s * 0.42f, o.x + s * 0.08f, o.y + s * 0.3f}, s * 0.02f};
        canvas_.Fill(band.bounds(), band, Hex("#FFC83A"));
        const Circle lock{o + Vec2{0, -s * 0.08f}, s * 0.07f};
        canvas_.Fill(lock.bounds(), lock, Hex("#FFE27A"));
        for (int i = 0; i < 3; ++i) {
            // The coins climb to the right in steps of about 0.149 s, a little less than their
            // 0.16 s diameter, so each overlaps the one before.
            const Circle coin{o + Vec2{s * (0.5f + 0.14f * i), s * (0.26f - 0.05f * i)}, s * 0.08f};
            canvas_.Fill(coin.bounds(), coin, Hex("#FFC83A"));
            canvas_.Fill(coin.bounds().Expand(1), Outline(coin, s * 0.02f), Hex("#E09A1A"));
        }
    }

    // The sandy dotted path, one dot at each centre given in design units.
    void Path(const std::vector<Vec2>& dots) {
        // Takes design positions, as PathDots returns them, and converts them here; pixel
        // positions would be scaled and flipped a second time.
        for (const Vec2 centre : dots) {
            const Circle dot{P(centre), S(8)};
            canvas_.Shadow(dot.bounds(), dot, Rgba(0.05f, 0.15f, 0.35f, 0.35f), S(3), {0, S(3)});
            canvas_.Fill(dot.bounds(), dot, Hex("#FFF3D6"));
        }
    }

private:
    // The order of these members matters: they are initialised as declared, and top_ is worked out
    // from h_ and k_.
    Canvas canvas_;
    float k_;
    float h_;
    float top_; // the block's height in design units
};

// Places the scenery by template. Calls within a case run from back to front, so swapping two that
// overlap changes the picture. The cases must stay in step with the rows of kSpots, or scenery
// would land on the level spots.
void Features(BlockPainter& p, int t) {
    switch (t) {
    case 0:
        p.StartBeach();
        p.Island({880, 690}, {110, 55}, true);
        p.Rock({150, 820}, 30);
        p.Boat({200, 470}, 120);
        break;
    case 1: // a lagoon with turtles
        p.Island({230, 170}, {150, 70}, true);
        p.Shallows({800, 480}, {170, 90});
        p.Island({860, 470}, {70, 34}, false, false);
        p.Turtle({930, 250}, 80, 20);
        p.Turtle({120, 420}, 60, -30);
        p.Gulls({140, 690}, 3);
        break;
    case 2: // the coral reef
        p.Reef({760, 210}, 130, 11);
        p.Reef({260, 560}, 120, 23);
        p.FishSchool({140, 270}, 4);
        p.FishSchool({920, 640}, 7);
        p.Starfish({660, 110}, 34);
        break;
    case 3: // lighthouse rocks
        p.Lighthouse({300, 220}, 150);
        p.Rock({180, 420}, 34);
        p.Rock({820, 560}, 40);
        p.Rock({930, 490}, 22);
        p.Gulls({420, 330}, 2);
        break;
    case 4: // open sea, with a whale
        p.Whale({780, 250}, 260);
        p.Island({180, 560}, {90, 45}, true);
        p.Boat({330, 690}, 110);
        p.FishSchool({900, 470}, 10);
        break;
    case 5: // the volcano
        p.Volcano({230, 230}, 190);
        p.Rock({880, 610}, 28);
        p.Island({820, 420}, {80, 40}, true);
        p.FishSchool({920, 240}, 13);
        break;
    case 6: // jungle coasts on both sides
        p.Shore(false, 200, 230, 150, true);
        p.Shore(true, 540, 200, 130, true);
        p.Turtle({420, 430}, 64, 40);
        break;
    case 7: // the wreck and its treasure
        p.Wreck({800, 230}, 160);
        p.Shallows({200, 500}, {150, 80});
        p.Reef({180, 520}, 80, 53);
        p.Chest({930, 350}, 80);
        p.FishSchool({150, 250}, 16);
        break;
    default: // a harbour village
        p.Village({250, 280}, 190);
        p.Boat({860, 520}, 120);
        p.Rock({620, 680}, 22);
        p.Gulls({820, 200}, 3);
        break;
    }
}

} // namespace

// Returns a copy in design units. An index out of range falls back to the starting beach, so the
// table is never read past its ends.
std::array<Vec2, 4> LevelSpots(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= kBlockTemplates)
        templateIndex = 0;
    return kSpots[static_cast<std::size_t>(templateIndex)];
}

std::vector<Vec2> PathDots(int templateIndex) {
    // Repeated here although LevelSpots does the same, because the index also selects the block
    // height and the special start below.
    if (templateIndex < 0 || templateIndex >= kBlockTemplates)
        templateIndex = 0;
    const auto spots = LevelSpots(templateIndex);
    const float top = BlockHeight(templateIndex);
    // The journey begins at level 1: on the starting beach nothing leads up to it, so the curve starts
    // at the first spot, heading away from the second.
    std::vector<Vec2> knots;
    // Mirrors the second spot through the first: {540, 470} * 2 - {300, 630} = {780, 310}. This
    // knot only steers the curve; the dots begin after the first spot.
    if (templateIndex == 0)
        knots = {spots[0] * 2 - spots[1]};
    else
        knots = {{540, -120}, {540, 0}};
    // Template 0 ends up with seven knots and the others with eight. Blocks are entered at x = 540
    // on the bottom edge and left at x = 540 on the top edge, which is what makes the path join
    // between any two neighbours.
    knots.insert(knots.end(), spots.begin(), spots.end());
    knots.push_back({540, top});
    knots.push_back({540, top + 120});
    const float step = 30; // design units between dots
    float carry = 0;
    std::vector<Vec2> dots;
    // A curve piece needs a knot before and after it, so the first and last knots shape the
    // direction but are not reached. Seven knots give four pieces, eight give five.
    for (std::size_t i = 1; i + 2 < knots.size(); ++i) {
        const Vec2 p0 = knots[i - 1], p1 = knots[i], p2 = knots[i + 1], p3 = knots[i + 2];
        Vec2 prev = p1;
        for (int j = 1; j <= 64; ++j) {
            const float t = j / 64.0f, t2 = t * t, t3 = t2 * t;
            // A Catmull-Rom curve: at t = 0 it is at p1 and at t = 1 at p2, so the path passes
            // exactly through the level spots.
            const Vec2 p = (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                           0.5f;
            // The length walked since the last dot carries over from piece to piece, which keeps
            // the spacing even across the knots. With 28 carried and a sample 4 further on, 32
            // passes the step, a dot falls at that sample and 2 remain. At most one dot is set per
            // sample, so samples must stay shorter than the step.
            carry += Vec2::Distance(p, prev);
            prev = p;
            if (carry < step)
                continue;
            carry -= step;
            // The step has already been subtracted, so leaving out a dot near the edge does not
            // shift those after it.
            if (p.y < 6 || p.y > top - 6)
                continue; // the neighbour block draws the dots at the seam
            dots.push_back(p);
        }
    }
    return dots;
}

void Block(engine::Image& image, int templateIndex) {
    BlockPainter p(image);
    p.Sea();
    // Waves takes three seeds from here on, and templates are 7 apart, so no two share a wave
    // pattern. Features follows, so islands cover the waves beneath them.
    p.Waves(100 + templateIndex * 7, 16);
    Features(p, templateIndex);
    p.Path(PathDots(templateIndex));
}

void Pin(engine::Image& image) {
    Canvas canvas(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // The pin is laid out on a grid 96 units wide. The head hangs from the top while the tip is
    // tied to the image's bottom, so a taller image gives a longer pin.
    const float k = w / 96.0f;
    const Vec2 c{w * 0.5f, 40 * k};
    // The tail's upper corners are about 26 units from the head's centre, inside its radius of 34,
    // so the joint is hidden.
    const Polygon tail({c + Vec2{-22 * k, 14 * k}, c + Vec2{22 * k, 14 * k}, {w * 0.5f, h - 6 * k}}, 2 * k);
    const Circle head{c, 34 * k};
    const auto pin = Union(head, tail);
    const Box box = head.bounds().Union(tail.bounds());
    canvas.Shadow(box, pin, Rgba(0.1f, 0.05f, 0.2f, 0.35f), 4 * k, {0, 4 * k});
    canvas.Fill(box, pin, LinearPaint({0, 6 * k}, {0, h}, Hex("#FF6A5E"), Hex("#D93A3A")));
    const Circle hole{c, 13 * k};
    canvas.Fill(hole.bounds(), hole, Palette::White());
    const Circle shine{c + Vec2{-14 * k, -14 * k}, 7 * k};
    canvas.Fill(shine.bounds(), shine, Rgba(1, 1, 1, 0.45f));
}

void LockedNode(engine::Image& image) {
    UiPainter::MapNode(image, 1);
    // The open button in greys: lighter, with little colour left.
    auto px = image.pixels();
    // Recolours the finished button in place and leaves the alpha byte alone, so its outline and
    // soft edges stay as they were. The i + 3 test also handles an empty image.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const float r = px[i] / 255.0f, g = px[i + 1] / 255.0f, b = px[i + 2] / 255.0f;
        // The weights add up to 1, so white keeps a brightness of 1 and black stays 0.
        const float lum = 0.3f * r + 0.55f * g + 0.15f * b;
        const Color grey = Mix(Rgba(lum, lum, lum), Hex("#B8C0D6"), 0.35f);
        // The result is 88 percent lightened grey and 12 percent the pixel's own colour.
        const Color c = Mix(Rgba(r, g, b), Lighten(grey, 0.15f), 0.88f);
        px[i] = Canvas::ToByte(c.r);
        px[i + 1] = Canvas::ToByte(c.g);
        px[i + 2] = Canvas::ToByte(c.b);
    }
}

void FinishFlag(engine::Image& image) {
    Canvas canvas(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // Sizes follow a grid 160 units wide. The island and the pole's foot are measured from the
    // bottom edge, the pole's top and the cloth from the top edge, so extra height lengthens the
    // pole.
    const float k = w / 160.0f;
    // A little sand island with the pole planted in it.
    const Ellipse isle{{w * 0.5f, h - 26 * k}, {70 * k, 22 * k}};
    canvas.Shadow(isle.bounds(), isle, WithAlpha(kShallow, 0.8f), 14 * k);
    canvas.Fill(isle.bounds(), isle, LinearPaint({0, h - 48 * k}, {0, h - 4 * k}, kSand, kSandDeep));
    const Vec2 foot{w * 0.42f, h - 30 * k};
    const Capsule pole{foot, {foot.x, 14 * k}, 4 * k};
    canvas.Fill(pole.bounds(), pole, Hex("#8E5A2C"));
    const Circle knob{{foot.x, 12 * k}, 7 * k};
    canvas.Fill(knob.bounds(), knob, Hex("#FFC83A"));
    // The pennant, with a wave in it.
    std::vector<Vec2> cloth;
    // The upper edge runs outwards from the pole and the lower edge runs back, so the outline
    // closes without crossing itself. Both carry the same wave, and the cloth narrows from 56
    // units at the pole to 78 - 22 - 22 = 34 at its end.
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        cloth.push_back({foot.x + 4 * k + 84 * k * t, 22 * k + 8 * k * std::sin(t * 6.0f)});
    }
    for (int i = 12; i >= 0; --i) {
        const float t = i / 12.0f;
        cloth.push_back({foot.x + 4 * k + 84 * k * t, 78 * k - 22 * k * t + 8 * k * std::sin(t * 6.0f)});
    }
    const Polygon flag(cloth, 2 * k);
    canvas.Shadow(flag.bounds(), flag, Rgba(0.1f, 0.05f, 0.2f, 0.3f), 4 * k, {0, 4 * k});
    canvas.Fill(flag.bounds(), flag,
                LinearPaint({foot.x, 0}, {foot.x + 90 * k, 0}, Hex("#FF6A5E"), Hex("#D93A3A")));
    const Polygon star = Glyphs::Star({foot.x + 40 * k, 46 * k}, 15 * k, 6.5f * k, 5, -90, 1.5f * k);
    canvas.Fill(star.bounds(), star, Hex("#FFE14D"));
}

void PlayIcon(engine::Image& image) {
    Canvas canvas(image);
    const float k = static_cast<float>(image.width()) / 96.0f;
    // Placed at x = 50 on a grid of 96, two units right of the middle.
    const Polygon play = Glyphs::Play({50 * k, 48 * k}, 34 * k, 5 * k);
    canvas.Fill(play.bounds(), play, Palette::White());
}

void TaskIcon(engine::Image& image) {
    Canvas canvas(image);
    const float k = static_cast<float>(image.width()) / 96.0f;
    const RoundBox board{{18 * k, 14 * k, 78 * k, 86 * k}, 8 * k};
    // The frame is an outline, leaving the inside clear for the rows; the clip then covers the
    // middle of its top edge.
    canvas.Fill(board.bounds().Expand(2), Outline(board, 7 * k), Palette::White());
    const RoundBox clip{{34 * k, 8 * k, 62 * k, 22 * k}, 4 * k};
    canvas.Fill(clip.bounds(), clip, Palette::White());
    for (int i = 0; i < 3; ++i) {
        // Rows lie at 38, 54 and 70 on the 96-unit grid, between the board's edges at 14 and 86.
        // Another row at 86 would fall on the frame.
        const float y = (38 + 16 * i) * k;
        Strokes tick(3.2f * k);
        tick.Add({{30 * k, y}, {34 * k, y + 4 * k}, {41 * k, y - 4 * k}});
        canvas.Fill(tick.bounds(), tick, Palette::White());
        const Capsule line{{48 * k, y}, {66 * k, y}, 3.2f * k};
        canvas.Fill(line.bounds(), line, Palette::White());
    }
}

void CalendarIcon(engine::Image& image) {
    Canvas canvas(image);
    const float k = static_cast<float>(image.width()) / 96.0f;
    const RoundBox page{{14 * k, 20 * k, 82 * k, 84 * k}, 9 * k};
    canvas.Fill(page.bounds().Expand(2), Outline(page, 7 * k), Palette::White());
    // A solid strip over the top of the outlined page, from 20 down to 38; the star is placed in
    // the clear area below it.
    const RoundBox top{{14 * k, 20 * k, 82 * k, 38 * k}, 6 * k};
    canvas.Fill(top.bounds(), top, Palette::White());
    for (int i = 0; i < 2; ++i) {
        // The rings stand at x = 32 and 64, evenly about the middle at 48. Being white on the
        // white strip, they show just where they rise above the page's top edge.
        const Capsule ring{{(32 + 32 * i) * k, 12 * k}, {(32 + 32 * i) * k, 26 * k}, 4 * k};
        canvas.Fill(ring.bounds(), ring, Palette::White());
    }
    const Polygon star = Glyphs::Star({48 * k, 60 * k}, 16 * k, 7 * k, 5, -90, 1.5f * k);
    canvas.Fill(star.bounds(), star, Palette::White());
}

} // namespace Art::MapPainter
