// Draw list: ordering, clips, world mapping and shape tessellation.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/render/DrawList.h"
#include "engine/render/Tessellate.h"

using namespace engine;

namespace {

// The texture index doubles as a label by which tests recognise a quad after sorting. Index 0
// stands for no texture, and such a quad is skipped.
Quad Q(uint32_t tex, Vec2 pos = {}, Vec2 size = {10, 10}) {
    Quad q;
    q.texture = TextureId{tex, 1};
    q.position = pos;
    q.size = size;
    return q;
}

// Lists the labels in drawing order, since items() returns the sorted items.
std::vector<uint32_t> TextureOrder(const DrawList& list) {
    std::vector<uint32_t> out;
    for (const DrawItem& item : list.items())
        out.push_back(list.quad(item).texture.index);
    return out;
}

} // namespace

TEST(RenderDrawList, SortsByLayerThenOrderThenSubmission) {
    DrawList list;
    list.AddQuad(Q(1), {0, 5});
    list.AddQuad(Q(2), {-1, 100});
    list.AddQuad(Q(3), {0, -5});
    list.AddQuad(Q(4), {kUiLayerBase, 0});
    list.AddQuad(Q(5), {0, 5});
    list.AddQuad(Q(6), {-1, -100});
    // Layer -1 comes first, with order -100 before 100. In layer 0, order -5 leads, and quads 1
    // and 5 tie at 5 and keep the order in which they were added. The UI layer comes last.
    EXPECT_EQ(TextureOrder(list), (std::vector<uint32_t>{6, 2, 3, 1, 5, 4}));
}

TEST(RenderDrawList, ItemsAddedAfterReadingAreSortedToo) {
    DrawList list;
    list.AddQuad(Q(1), {0, 1});
    // Reading sorts the list, so an item added afterwards must cause it to be sorted again.
    EXPECT_EQ(TextureOrder(list), (std::vector<uint32_t>{1}));
    list.AddQuad(Q(2), {0, 0});
    EXPECT_EQ(TextureOrder(list), (std::vector<uint32_t>{2, 1}));
}

TEST(RenderDrawList, ClearDropsItemsButKeepsViewAndColour) {
    DrawList list;
    list.SetWorldView({100, {540, 960}});
    list.SetClearColor(Color{0.5f, 0, 0, 1});
    list.AddQuad(Q(1));
    // The clip is left open on purpose: Clear must also end open clips, or the next quad would
    // inherit this one.
    list.PushClip({0, 0, 10, 10});
    list.Clear();
    EXPECT_EQ(list.size(), 0u);
    // One clip remains after clearing: entry 0, which items added outside any pushed clip refer
    // to.
    EXPECT_EQ(list.clipCount(), 1u);
    EXPECT_EQ(list.worldView().scale, 100);
    EXPECT_EQ(list.clearColor(), (Color{0.5f, 0, 0, 1}));
    list.AddQuad(Q(2));
    EXPECT_EQ(list.items()[0].clip, 0);
}

TEST(RenderDrawList, WorldItemsAreMappedThroughTheView) {
    DrawList list;
    list.SetWorldView({100, {540, 960}});
    list.AddQuad(Q(1, {1.5f, -2}, {0.88f, 0.88f}), {}, DrawSpace::World);
    const Quad& q = list.quad(list.items()[0]);
    // World points are scaled and then offset: 1.5 x 100 + 540 = 690 and -2 x 100 + 960 = 760.
    // Sizes are scaled only, so 0.88 becomes 88.
    EXPECT_FLOAT_EQ(q.position.x, 690);
    EXPECT_FLOAT_EQ(q.position.y, 760);
    EXPECT_FLOAT_EQ(q.size.x, 88);
    list.AddQuad(Q(2, {1.5f, -2}), {}, DrawSpace::Screen);
    EXPECT_FLOAT_EQ(list.quad(list.items()[1]).position.x, 1.5f);

    TextRun run;
    run.text = "7";
    run.style.pixelSize = 0.5f;
    run.box = {0, 0, 1, 1};
    list.AddText(run, {}, DrawSpace::World);
    const TextItem& t = list.text(list.items()[2]);
    // Text scales its font size with its box: 0.5 world units become 50 pixels.
    EXPECT_FLOAT_EQ(t.run.style.pixelSize, 50);
    EXPECT_EQ(t.run.box, (Rect{540, 960, 100, 100}));
    EXPECT_EQ(list.textOf(t), "7");
}

TEST(RenderDrawList, ClipsNestByIntersectionAndFollowTheirItems) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.AddQuad(Q(1), {0, 9});
    list.PushClip({50, 50, 100, 100});
    list.AddQuad(Q(2), {0, 0});
    list.PopClip();
    list.AddQuad(Q(3), {0, 1});
    list.PopClip();
    list.AddQuad(Q(4), {0, -1});
    list.PopClip(); // unbalanced: ignored (logged)
    // Sorted by order, the quads come out as 4, 2, 3, 1, so a clip must travel with its item and
    // not with its place in the list.
    const auto items = list.items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(list.quad(items[0]).texture.index, 4u);
    EXPECT_EQ(items[0].clip, 0);
    // The second clip spans 50 to 150 on both axes; cut by the outer 0 to 100, it leaves 50 to
    // 100.
    EXPECT_EQ(list.clipRect(items[1].clip), (Rect{50, 50, 50, 50}));
    EXPECT_EQ(list.clipRect(items[2].clip), (Rect{0, 0, 100, 100}));
    // Quads 3 and 1 were added on either side of the nested clip, yet share one index: popping
    // returns to the outer clip instead of recording a new one.
    EXPECT_EQ(items[2].clip, items[3].clip);
}

TEST(RenderDrawList, SkipsItemsThatDrawNothing) {
    DrawList list;
    list.AddQuad(Q(0));                                    // no texture
    list.AddRect({Rect{0, 0, 0, 10}});                     // no area
    list.AddRect({Rect{0, 0, 10, 10}, Color{1, 1, 1, 0}}); // invisible
    const std::array<Vec2, 1> one{Vec2{1, 1}};
    Polyline line;
    line.points = one;
    list.AddPolyline(line); // a single point
    // A default text run has no text to draw.
    TextRun empty;
    list.AddText(empty);
    EXPECT_EQ(list.size(), 0u);
}

TEST(RenderDrawList, PlainRectStaysARectRoundedOrRotatedBecomesAMesh) {
    DrawList list;
    list.AddRect({Rect{0, 0, 10, 10}, Color::White()});
    // The third value is the corner radius. The three shapes share the default sort key, so they
    // stay in the order added.
    list.AddRect({Rect{0, 0, 10, 10}, Color::White(), 3});
    RectShape turned{Rect{0, 0, 10, 10}, Color::White()};
    turned.rotation = 45;
    list.AddRect(turned);
    const auto items = list.items();
    EXPECT_EQ(items[0].kind, DrawKind::Rect);
    EXPECT_EQ(items[1].kind, DrawKind::Mesh);
    EXPECT_EQ(items[2].kind, DrawKind::Mesh);
}

TEST(RenderDrawList, MeshWithIndexOutOfRangeIsRejected) {
    DrawList list;
    const std::array<Vertex, 3> v{Vertex{{0, 0}, Color::White(), {}}, Vertex{{1, 0}, Color::White(), {}},
                                  Vertex{{0, 1}, Color::White(), {}}};
    // Index 3 is one past the last of the three vertices.
    const std::array<int, 3> bad{0, 1, 3};
    list.AddMesh({}, v, bad);
    EXPECT_EQ(list.size(), 0u);
    // The indices must be checked before anything is stored, or a rejected mesh would leave its
    // vertices behind.
    EXPECT_TRUE(list.vertices().empty());
    const std::array<int, 3> good{0, 1, 2};
    list.AddMesh({}, v, good);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.mesh(list.items()[0]).indexCount, 3u);
}

TEST(RenderTessellate, RoundedRectStaysInsideAndReachesItsEdges) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    Tessellate::RoundedRect({Rect{10, 20, 100, 40}, Color::White(), 15}, v, idx);
    ASSERT_FALSE(idx.empty());
    // Indices come in threes, one triangle each.
    EXPECT_EQ(idx.size() % 3, 0u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& p : v) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
        // No vertex in a cut-off corner.
        const Vec2 c{std::clamp(p.position.x, 25.0f, 95.0f), std::clamp(p.position.y, 35.0f, 45.0f)};
        // c is the nearest point of the inner rectangle, 25 to 95 by 35 to 45, whose edges are
        // drawn in by the radius. A rounded rectangle is exactly the set of points within 15 of
        // it; the extra 0.001 absorbs rounding.
        EXPECT_LE(Vec2::Distance(p.position, c), 15.001f);
    }
    // The distance check alone would also pass for a shape that is too small, so the extremes must
    // reach the rectangle's edges.
    EXPECT_FLOAT_EQ(minX, 10);
    EXPECT_FLOAT_EQ(maxX, 110);
    EXPECT_FLOAT_EQ(minY, 20);
    EXPECT_FLOAT_EQ(maxY, 60);
}

TEST(RenderTessellate, RotationTurnsAboutThePivot) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    RectShape s{Rect{0, 0, 20, 10}, Color::White()};
    s.rotation = 90;
    s.pivot = {0, 0};
    Tessellate::RoundedRect(s, v, idx);
    // Without a corner radius there is just one vertex for each corner.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[1].position.x, 0, 1e-4); // (20, 0) turned a quarter about the origin
    EXPECT_NEAR(v[1].position.y, 20, 1e-4);
}

TEST(RenderTessellate, LineWidthAndMitreAtACorner) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    // The repeated point would form a segment of no length, which has no direction to offset the
    // sides from.
    const std::array<Vec2, 4> pts{Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 0}, Vec2{10, 10}}; // duplicate dropped
    Tessellate::Line(pts, 2, 2, Color::White(), Color::White(), false, v, idx);
    // Three points remain, with two vertices each. Two segments of two triangles make 12 indices.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(idx.size(), 12u);
    EXPECT_NEAR(v[0].position.y, 1, 1e-5);
    EXPECT_NEAR(v[1].position.y, -1, 1e-5);
    // The corner's outer vertex sits on the mitre: (11, -1).
    EXPECT_NEAR(v[3].position.x, 11, 1e-4);
    // The outer sides of the two segments are the lines y = -1 and x = 11, which meet here.
    EXPECT_NEAR(v[3].position.y, -1, 1e-4);
}

TEST(RenderTessellate, LineInterpolatesWidthAndColourAndCapsSharpMitres) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    const std::array<Vec2, 3> pts{Vec2{0, 0}, Vec2{10, 0}, Vec2{0, 0.5f}}; // almost a full turn back
    Tessellate::Line(pts, 4, 2, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, false, v, idx);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(Vec2::Distance(v[0].position, v[1].position), 4, 1e-4);
    EXPECT_NEAR(Vec2::Distance(v[4].position, v[5].position), 2, 1e-4);
    // The middle point is about halfway along, so the width there is about 3 and the half width
    // 1.5. The sides meet at under 3 degrees, and an uncapped mitre would reach about 60 units.
    EXPECT_LE(Vec2::Distance(v[2].position, {10, 0}), 3.0f + 1e-3f); // capped at twice the half width
    EXPECT_FLOAT_EQ(v[4].color.b, 1);
    // Colour is blended by the same fraction, so about half of the red is left at the middle
    // point.
    EXPECT_GT(v[2].color.r, 0.4f);
}

TEST(RenderTessellate, ClosedLineJoinsItsEnds) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    const std::array<Vec2, 4> square{Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
    Tessellate::Line(square, 2, 2, Color::White(), Color::White(), true, v, idx);
    EXPECT_EQ(v.size(), 8u);
    // Four sides of six indices each; left open, the same points would give 18.
    EXPECT_EQ(idx.size(), 24u);            // four sides
    EXPECT_NEAR(v[0].position.x, 1, 1e-4); // the first corner is mitred too
    EXPECT_NEAR(v[0].position.y, 1, 1e-4);
}

// Item digests follow everything an item draws with, and nothing else: the same item in a list built
// again gets the same digest; any change of its contents or of its clip gives another.
TEST(DrawListDigest, ChangesWithWhatAnItemDrawsOnly) {
    // One named edit to the inputs of the list; each entry below touches one of the three
    // arguments.
    struct Change {
        const char* name;
        std::function<void(Quad&, TextRun&, Rect&)> apply;
    };
    // The quad is added before the clip is pushed, so a change of clip can affect only the text.
    const auto build = [](DrawList& list, const Quad& q, const TextRun& run, const Rect& clip) {
        list.Clear();
        list.AddQuad(q);
        list.PushClip(clip);
        list.AddText(run);
        list.PopClip();
    };
    Quad q0;
    q0.texture = {3, 1};
    q0.size = {10, 10};
    TextRun run0;
    run0.text = "Level 1";
    run0.box = {0, 0, 100, 20};
    const Rect clip0{0, 0, 200, 200};
    DrawList base, again;
    build(base, q0, run0, clip0);
    build(again, q0, run0, clip0);
    for (std::size_t i = 0; i < base.size(); ++i)
        EXPECT_EQ(base.ItemDigest(base.items()[i]), again.ItemDigest(again.items()[i]));
    EXPECT_EQ(base.SettingsDigest(), again.SettingsDigest());
    // Raising the texture's generation under the same index must count as a different texture.
    const Change changes[] = {
        {"quad moved", [](Quad& q, TextRun&, Rect&) { q.position.x += 0.5f; }},
        {"quad faded", [](Quad& q, TextRun&, Rect&) { q.tint.a = 0.9f; }},
        {"quad turned", [](Quad& q, TextRun&, Rect&) { q.rotation = 1; }},
        {"texture replaced", [](Quad& q, TextRun&, Rect&) { q.texture.generation = 2; }},
        {"text changed", [](Quad&, TextRun& r, Rect&) { r.text = "Level 2"; }},
        {"text bolder", [](Quad&, TextRun& r, Rect&) { r.style.bold = true; }},
        {"clip moved", [](Quad&, TextRun&, Rect& c) { c.x = 5; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each change works on fresh copies, so edits do not add up from one row to the next.
        Quad q = q0;
        TextRun run = run0;
        Rect clip = clip0;
        c.apply(q, run, clip);
        DrawList changed;
        build(changed, q, run, clip);
        int differing = 0;
        for (std::size_t i = 0; i < base.size(); ++i)
            differing += base.ItemDigest(base.items()[i]) != changed.ItemDigest(changed.items()[i]);
        // The list holds a quad and a text, and each change concerns one of them. A count of 0
        // would mean the change went unnoticed, and 2 that it leaked into the other item.
        EXPECT_EQ(differing, 1);
    }
    DrawList cleared = again;
    // The clear colour belongs to the list and not to an item, so it shows in the settings digest.
    cleared.SetClearColor(Color::White());
    EXPECT_NE(cleared.SettingsDigest(), base.SettingsDigest());
}
