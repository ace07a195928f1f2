// What UI graphics draw: image fill and slicing geometry, best-fit text sizes, group alpha, and the order
// of canvases over the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiScene.h"
#include "engine/ui/UiSetup.h"
#include "engine/ui/UiTestScene.h"

using namespace uitest;

namespace {

// Builds UI elements by hand and checks the geometry, font sizes, colours and draw order that come
// out of them. The image tests call BuildMesh on a bare Image and judge the result by triangle
// area and by a bounding box, which starts inside out so that the first vertex sets all four
// sides. The text tests swap in a measurer with simple arithmetic, so the expected sizes can be
// worked out by hand. The remaining tests submit or render a whole scene into a DrawList and read
// the recorded items back.
struct Box2 {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Adds up half the absolute cross product of each index triple, so winding does not matter.
// Overlapping triangles would count twice, which lets a comparison with the fill amount catch
// overlaps as well as gaps.
float MeshArea(const UiMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Looks at every vertex, including any that no triangle uses, so leftovers outside the cut would
// widen the box. A mesh without vertices gives back the inverted starting box.
Box2 Bounds(const UiMesh& m) {
    Box2 b;
    for (const Vertex& v : m.vertices) {
        b.x0 = std::min(b.x0, v.position.x);
        b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x);
        b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

// Width half an em per character, 1.2 em per line, never wraps; counts its calls.
class FakeMeasurer final : public ITextMeasurer {
public:
    // The width limit is ignored. With a line spacing of 1, "abcdefghij\nklm" at 25 pixels is 10 *
    // 25 * 0.5 = 125 wide and 2 * 25 * 1.2 = 60 high.
    Vec2 MeasureText(std::string_view text, const TextStyle& style, float) override {
        ++calls;
        // Starting from 1 makes empty text one line high.
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        size_t longest = 0, run = 0;
        for (char ch : text) {
            // A newline restarts the run and adds no width itself. Bytes are counted, which equals
            // characters for the ASCII texts used here.
            run = ch == '\n' ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return {static_cast<float>(longest) * style.pixelSize * 0.5f,
                static_cast<float>(lines) * style.pixelSize * 1.2f * style.lineSpacing};
    }
    // Goes through MeasureText, so these calls are counted too.
    float PreferredWidth(std::string_view text, const TextStyle& style) override {
        return MeasureText(text, style, 0).x;
    }
    int calls = 0;
};

// Installs the fake for the length of a test. It is declared before the UiScene, so it is
// destroyed after it and the scene never outlives its measurer. The destructor clears the measurer
// and does not bring back an earlier one, so scopes should not be nested.
class MeasurerScope {
public:
    MeasurerScope() : fake(std::make_shared<FakeMeasurer>()) { TextMeasurer::Set(fake); }
    ~MeasurerScope() { TextMeasurer::Set(nullptr); }
    std::shared_ptr<FakeMeasurer> fake;
};

// Reads the first vertex only, which is enough for images tinted with a single colour. The item
// must be a mesh item with at least one vertex.
Color MeshColor(const DrawList& list, const DrawItem& item) {
    return list.vertices()[list.mesh(item).firstVertex].color;
}

} // namespace

TEST(UiImage, FillAmountMapsToTheCoveredPart) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: 0 and 1 are left and right, or bottom and top; for
        // radial fills 0 to 3 are bottom, right, top and left.
        int origin;
        bool clockwise;
        float amount;
        Box2 box; // in fractions of the unit rectangle
    };
    // The counter-clockwise eighth from the right sweeps 45 degrees, leaving the triangle (0.5,
    // 0.5), (1, 0.5), (1, 1) with area 0.125. Three eighths clockwise from the left reach the
    // top-left corner after one eighth and the top-right corner after two more, so the box is the
    // whole upper half.
    const Case cases[] = {
        {"left 0.3", FillMethod::Horizontal, 0, true, 0.3f, {0, 0, 0.3f, 1}},
        {"right 0.3", FillMethod::Horizontal, 1, true, 0.3f, {0.7f, 0, 1, 1}},
        {"bottom 0.6", FillMethod::Vertical, 0, true, 0.6f, {0, 0, 1, 0.6f}},
        {"top 0.6", FillMethod::Vertical, 1, true, 0.6f, {0, 0.4f, 1, 1}},
        {"radial top clockwise quarter", FillMethod::Radial360, 2, true, 0.25f, {0.5f, 0.5f, 1, 1}},
        {"radial top counter-clockwise quarter", FillMethod::Radial360, 2, false, 0.25f, {0, 0.5f, 0.5f, 1}},
        {"radial bottom clockwise half", FillMethod::Radial360, 0, true, 0.5f, {0, 0, 0.5f, 1}},
        {"radial right counter-clockwise eighth",
         FillMethod::Radial360,
         1,
         false,
         0.125f,
         {0.5f, 0.5f, 1, 1}},
        {"radial left clockwise three eighths", FillMethod::Radial360, 3, true, 0.375f, {0, 0.5f, 1, 1}},
        {"radial full", FillMethod::Radial360, 0, true, 1.0f, {0, 0, 1, 1}},
    };
    Image img;
    img.type = ImageType::Filled;
    UiMesh mesh;
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.SetFillAmount(c.amount);
        // One mesh serves all the cases, so BuildMesh has to replace the old contents; appended
        // triangles would make the area too large from the second case on.
        img.BuildMesh({0, 0, 1, 1}, Color::White(), mesh);
        EXPECT_NEAR(MeshArea(mesh), c.amount, 1e-4) << c.name;
        const Box2 b = Bounds(mesh);
        EXPECT_NEAR(b.x0, c.box.x0, 1e-4) << c.name;
        EXPECT_NEAR(b.y0, c.box.y0, 1e-4) << c.name;
        EXPECT_NEAR(b.x1, c.box.x1, 1e-4) << c.name;
        EXPECT_NEAR(b.y1, c.box.y1, 1e-4) << c.name;
    }
    // The mesh still holds the full circle from the last case, so this also shows that an empty
    // fill clears it.
    img.SetFillAmount(0);
    img.BuildMesh({0, 0, 1, 1}, Color::White(), mesh);
    EXPECT_TRUE(mesh.indices.empty());
    // Amounts above 1 are clamped when set.
    img.SetFillAmount(7);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

TEST(UiImage, FilledSpriteTexturesFollowTheCutAndSlicedBordersKeepTheirSize) {
    Image img;
    // The lower half of a 128 x 128 texture: texels (0, 64) .. (128, 128).
    img.sprite = Sprite::Whole(TextureId{3, 1}, {128, 128});
    // Texel rows count down from the top while v grows upward in neither case here: row 64 of 128
    // gives the smallest v, 64 / 128 = 0.5.
    img.sprite.rect = {0, 64, 128, 64};
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Horizontal;
    img.SetFillAmount(0.25f);
    UiMesh mesh;
    img.BuildMesh({0, 0, 400, 100}, Color::White(), mesh);
    // Each starts at the far end of its range, so the scan can only move it towards the real
    // extreme.
    float u1 = 0, v0 = 1;
    for (const Vertex& v : mesh.vertices) {
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
    }
    EXPECT_NEAR(u1, 0.25f, 1e-5);
    EXPECT_NEAR(v0, 0.5f, 1e-5);

    img.type = ImageType::Sliced;
    img.sprite = Sprite::Whole(TextureId{4, 1}, {64, 64});
    img.sprite.border = {16, 16, 16, 16};
    img.BuildMesh({0, 0, 300, 100}, Color::White(), mesh);
    // Nine cells of two triangles each, with the centre filled by default.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    std::vector<float> xs;
    for (const Vertex& v : mesh.vertices)
        xs.push_back(v.position.x);
    // Only exactly equal values collapse, so vertices in one column must share the same x. The
    // right border starts at 300 - 16 = 284.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 16, 284, 300}));
    img.fillCenter = false;
    img.BuildMesh({0, 0, 20, 100}, Color::White(), mesh); // narrower than both borders: they shrink
    // Two columns by three rows leave six quads; the height of 100 still has room for both 16
    // borders.
    EXPECT_EQ(mesh.indices.size(), 6u * 6u); // no centre, and the empty middle column is gone too
    EXPECT_NEAR(Bounds(mesh).x1, 20, 1e-4);

    UiScene ui;
    Image& native = ui.ImageBox("icon", {0, 0, 10, 10});
    native.sprite = img.sprite;
    // The size comes from the sprite's 64 x 64 rectangle and replaces the 10 x 10 box; the borders
    // play no part.
    native.SetNativeSize();
    EXPECT_EQ(native.rectTransform()->size(), (Vec2{64, 64}));
}

TEST(UiText, BestFitPicksTheLargestSizeThatFitsWithinTheLimits) {
    MeasurerScope m;
    UiScene ui;
    Text& t = ui.Box("label", {0, 0, 300, 60})->AddComponent<Text>();
    t.text = "abcdefghij"; // 5 em wide, 1.2 em high: fits up to 50
    t.bestFit = true;
    struct Case {
        int min, max, want;
    };
    // Height is the tighter limit: 60 / 1.2 = 50, while the width would allow 300 / 5 = 60. A
    // minimum of 55 wins even though the text then overflows. The last case leaves both limits at
    // 50 for the checks below.
    for (const Case c : {Case{10, 40, 40}, Case{10, 80, 50}, Case{55, 80, 55}, Case{50, 50, 50}}) {
        t.minSize = c.min;
        t.maxSize = c.max;
        EXPECT_EQ(t.EffectiveFontSize(), c.want) << c.min << ".." << c.max;
    }
    const int calls = m.fake->calls;
    EXPECT_EQ(t.EffectiveFontSize(), 50);
    EXPECT_EQ(m.fake->calls, calls);      // unchanged text and box: no new measuring
    t.text = "abcdefghij\nklm";           // two lines: 2.4 em high
    EXPECT_EQ(t.EffectiveFontSize(), 50); // min 50
    // With the minimum out of the way, two lines fit at 60 / 2.4 = 25.
    t.minSize = 1;
    EXPECT_EQ(t.EffectiveFontSize(), 25);
    // Without best fit the limits are ignored and fontSize is used as it stands.
    t.bestFit = false;
    t.fontSize = 33;
    EXPECT_EQ(t.EffectiveFontSize(), 33);
    EXPECT_FLOAT_EQ(t.preferredWidth(), 10 * 33 * 0.5f);
}

TEST(UiText, DrawsItsRunWithOutlineAndGroupAlpha) {
    MeasurerScope m;
    UiScene ui;
    Node* panel = ui.Box("panel", {0, 0, 1080, 1920});
    panel->AddComponent<CanvasGroup>().alpha = 0.5f;
    Node* n = ui.Box("label", {100, 200, 300, 60}, panel);
    Text& t = n->AddComponent<Text>();
    t.text = "Level 12";
    t.color = Color{1, 0, 0, 0.8f};
    t.align = TextAlign::Center;
    auto& outline = n->AddComponent<Outline>();
    outline.effectColor = Color{0, 0, 1, 1};
    DrawList list;
    SubmitUi(ui.world, list);
    // The outline travels in the text's style and adds no item of its own.
    ASSERT_EQ(list.size(), 1u);
    const TextItem& item = list.text(list.items()[0]);
    EXPECT_EQ(list.textOf(item), "Level 12");
    EXPECT_EQ(item.run.box, (Rect{100, 200, 300, 60}));
    EXPECT_EQ(item.run.style.align, TextAlign::Center);
    // The text's own 0.8 times the group's 0.5.
    EXPECT_NEAR(item.run.color.a, 0.4f, 1e-5);
    EXPECT_NEAR(item.run.style.outlineWidth, 2.0f, 1e-5);
    // The outline fades with its text: 1 * 0.8 * 0.5.
    EXPECT_NEAR(item.run.outlineColor.a, 0.4f, 1e-5);
    outline.SetEnabled(false);
    DrawList plain;
    SubmitUi(ui.world, plain);
    EXPECT_EQ(plain.text(plain.items()[0]).run.style.outlineWidth, 0.0f);
}

TEST(UiGroup, AlphaMultipliesDownTheTree) {
    UiScene ui;
    Node* outer = ui.Box("outer", {0, 0, 1080, 1920});
    Node* inner = ui.Box("inner", {0, 0, 1080, 1920}, outer);
    Image& img = ui.ImageBox("img", {0, 0, 100, 100}, inner);
    img.color = Color{1, 1, 1, 0.8f};
    outer->AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup.alpha = 0.5f;
    // Only the groups are multiplied here, 0.5 * 0.5; the image's own 0.8 joins in the mesh colour
    // below, giving 0.2.
    EXPECT_NEAR(GroupStateOf(*img.node()).alpha, 0.25f, 1e-6);
    DrawList list;
    SubmitUi(ui.world, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(MeshColor(list, list.items()[0]).a, 0.2f, 1e-5);
    // The outer 0.5 drops out and only the inner group's 0.5 is left.
    innerGroup.ignoreParentGroups = true;
    EXPECT_NEAR(GroupStateOf(*img.node()).alpha, 0.5f, 1e-6);
    innerGroup.alpha = 0;
    DrawList none;
    SubmitUi(ui.world, none);
    EXPECT_EQ(none.size(), 0u); // fully transparent: nothing drawn
}

TEST(UiRender, CanvasesDrawOverTheWorldBySortOrderThenHierarchy) {
    UiScene ui;
    auto& sprite = ui.world.CreateNode("ball")->AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::Whole(TextureId{1, 1}, {10, 10});
    // Far above the dialog's 20, to show that a world sprite's order does not compete with canvas
    // orders.
    sprite.sortingOrder = 1000;
    // The red channel serves as a name tag that can be read back from the draw list, so each image
    // needs its own value.
    auto tagged = [](Image& img, float r) { img.color = Color{r, 0, 0, 1}; };
    tagged(ui.ImageBox("first", {0, 0, 10, 10}), 0.1f);
    Node* top = ui.Layer("dialog", 20);
    tagged(ui.ImageBox("dialog bg", {0, 0, 10, 10}, top), 0.5f);
    tagged(ui.ImageBox("second", {0, 0, 10, 10}), 0.2f);
    Node* under = ui.Layer("background", -1);
    tagged(ui.ImageBox("bg", {0, 0, 10, 10}, under), 0.05f);
    // Created last, yet drawn right after its parent and before "second", because the hierarchy is
    // walked depth first.
    Image& child = ui.ImageBox("child of first", {0, 0, 10, 10}, ui.world.FindNode("first"));
    tagged(child, 0.15f);

    RenderSystem rs;
    InstallUiPass(rs);
    DrawList list;
    Camera cam;
    rs.Render(ui.world, cam, list);
    std::vector<float> order;
    for (const DrawItem& item : list.items()) {
        // The sprite arrives as a quad and has no mesh to read, so it gets -1, which no tag uses.
        order.push_back(item.kind == DrawKind::Quad ? -1.0f : MeshColor(list, item).r);
    }
    EXPECT_EQ(order, (std::vector<float>{-1.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.5f}));
}
