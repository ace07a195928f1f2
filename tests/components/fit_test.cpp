/*
 * Checks the components that fit camera, canvases, backgrounds and safe area to the screen. The
 * main test runs once for each entry of a table of screens: it sets the size and device model,
 * adds the components, steps one frame and compares the results with that entry. Screen size and
 * device are process-wide and must be set before the components read them; the shared fixture
 * resets that state around each test. The edge tests cover the UICanvasFit instance slot, a screen
 * that changes, two components on one canvas, and missing parts.
 */
#include "ComponentsTestWorld.h"
#include "components/CameraAutoFit.h"
#include "components/CanvasAutoFit.h"
#include "components/SpriteAutoFIt.h"
#include "components/UICanvasFit.h"
#include "components/UISafeArea.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <string>

using comptest::ComponentsTest;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::ui::CanvasScaler;

namespace {

// The camera size for the 1080 x 1920 design screen. Taller screens scale it up: at 1080 x 2400 it
// is 9.6 * 2400 / 1920 = 12. Wider ones leave it alone.
constexpr float kAuthoredSize = 9.6f;

// One screen and what each component should make of it. It hides no engine name, because the
// engine's own Screen is written out in full below.
struct Screen {
    std::string name;
    int w, h;
    float cameraSize;
    float autoFitWeight; // CanvasAutoFit
    float tabletWeight;  // UICanvasFit (0 = left as authored)
    bool matchedHeightFull;
    Vec3 background;
    float topInset, bottomInset;
    std::string model = "Linux";
};

const Screen kScreens[] = {
    {"tall_1080x2400", 1080, 2400, 12.0f, 0, 0, false, {1, 1.25f, 1}, -52, 34},
    {"design_1080x1920", 1080, 1920, kAuthoredSize, 0, 0, false, {1, 1, 1}, 0, 0},
    {"tablet_1536x2048", 1536, 2048, kAuthoredSize, 1, 1, true, {1.5f / 1.125f, 1, 1}, 0, 0},
    // between the two canvas thresholds: only CanvasAutoFit follows the height
    {"wide_1200x1920", 1200, 1920, kAuthoredSize, 1, 0, false, {0.625f / 0.5625f, 1, 1}, 0, 0},
    {"tablet_edge_1400x2000", 1400, 2000, kAuthoredSize, 1, 1, true, {0.7f / 0.5625f, 1, 1}, 0, 0},
    // exactly 1:2 counts as notched
    {"half_1080x2160", 1080, 2160, 10.8f, 0, 0, false, {1, 1.125f, 1}, -52, 34},
    // a notched model on a 9:16 screen
    {"model_iPhone11_2", 1080, 1920, kAuthoredSize, 0, 0, false, {1, 1, 1}, -52, 34, "iPhone11,2"},
};

// ComponentsTest is already a gtest Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class FitTest : public ComponentsTest, public ::testing::WithParamInterface<Screen> {
protected:
    // Adds the scaler before any fit component, since those adjust the scaler on their own node.
    Node* Canvas(const std::string& name) {
        Node* n = world->CreateNode(name);
        n->AddComponent<engine::ui::Canvas>();
        n->AddComponent<CanvasScaler>();
        return n;
    }
};

TEST_P(FitTest, EveryComponentFitsTheScreen) {
    const Screen& s = GetParam();
    // Size and model go in first. UISafeArea, for one, works out its insets as soon as it is
    // added, so setting them later would leave it with the old screen's values.
    engine::Screen::SetSize(s.w, s.h);
    auto device = std::make_shared<engine::MemoryDevice>();
    device->model = s.model;
    engine::Device::Set(device);

    engine::Camera camera;
    camera.SetOrthographicSize(kAuthoredSize);
    world->CreateNode("Main Camera")->AddComponent<CameraAutoFit>(&camera);

    Node* autoCanvas = Canvas("GameCanvas");
    autoCanvas->AddComponent<CanvasAutoFit>();
    Node* tabletCanvas = Canvas("UICanvas");
    auto& tablet = tabletCanvas->AddComponent<UICanvasFit>();

    Node* bg = world->CreateNode("bg");
    // The odd start scale shows that the component sets the scale outright and does not multiply
    // it: z ends at 1, not 3. The gameContainer_bg node below keeps its own scale on every screen
    // in the table.
    bg->SetLocalScale({3, 3, 3});
    bg->AddComponent<SpriteAutoFIt>();
    Node* container = world->CreateNode("gameContainer_bg");
    container->SetLocalScale({2, 2, 1});
    container->AddComponent<SpriteAutoFIt>();

    Node* panel = engine::ui::CreateUiNode(*world, "SafePanel", tabletCanvas);
    panel->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    auto& safe = panel->AddComponent<UISafeArea>();

    world->Step(comptest::kFrame); // CanvasAutoFit decides on its first start

    EXPECT_FLOAT_EQ(camera.orthographicSize(), s.cameraSize);
    EXPECT_EQ(autoCanvas->GetComponent<CanvasScaler>()->matchWidthOrHeight(), s.autoFitWeight);
    EXPECT_EQ(tabletCanvas->GetComponent<CanvasScaler>()->matchWidthOrHeight(), s.tabletWeight);
    EXPECT_EQ(tablet.isMatchedHeightFull, s.matchedHeightFull);
    EXPECT_EQ(tablet.canvasScaler, tabletCanvas->GetComponent<CanvasScaler>());
    EXPECT_NEAR(bg->localScale().x, s.background.x, 1e-5f);
    EXPECT_NEAR(bg->localScale().y, s.background.y, 1e-5f);
    EXPECT_EQ(bg->localScale().z, 1.0f);
    EXPECT_EQ(container->localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(safe.edgeRect.top, s.topInset);
    EXPECT_EQ(safe.edgeRect.bottom, s.bottomInset);
    EXPECT_EQ(safe.edgeRect.left, 0.0f);
    EXPECT_EQ(safe.edgeRect.right, 0.0f);
    auto* rect = panel->GetComponent<engine::ui::RectTransform>();
    // The panel is stretched, so its offsets are measured from the parent's edges: the bottom
    // inset raises the lower edge and the negative top inset lowers the upper one.
    EXPECT_EQ(rect->offsetMin(), (Vec2{0, s.bottomInset}));
    EXPECT_EQ(rect->offsetMax(), (Vec2{0, s.topInset}));
    EXPECT_FLOAT_EQ(UICanvasFit::GetScreenRatioVertical(), float(s.w) / float(s.h));
}

// The entry's name becomes part of the test name, where gtest allows letters, digits and
// underscores. That is why the entry for model "iPhone11,2" is called model_iPhone11_2. Names must
// also be unique.
INSTANTIATE_TEST_SUITE_P(Screens, FitTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

class FitEdgeTest : public ComponentsTest {};

TEST_F(FitEdgeTest, CanvasFitInstanceIsTheLastCreatedAndClearedOnDestroy) {
    Node* a = world->CreateNode("A");
    auto& first = a->AddComponent<UICanvasFit>();
    EXPECT_EQ(UICanvasFit::Instance, &first);
    Node* b = world->CreateNode("B");
    auto& second = b->AddComponent<UICanvasFit>();
    EXPECT_EQ(UICanvasFit::Instance, &second);
    // The first component is no longer the registered one, so its removal must not clear the slot.
    // Clearing it without checking would leave the living second one unreachable through Instance.
    engine::Destroy(a);
    world->Step(comptest::kFrame);
    EXPECT_EQ(UICanvasFit::Instance, &second) << "an older one going away leaves the slot alone";
    engine::Destroy(b);
    world->Step(comptest::kFrame);
    EXPECT_EQ(UICanvasFit::Instance, nullptr);
}

TEST_F(FitEdgeTest, SafeAreaInsetsGoAwayWhenTheScreenIsNoLongerNotched) {
    engine::Screen::SetSize(1080, 2400);
    Node* root = world->CreateNode("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    Node* panel = engine::ui::CreateUiNode(*world, "Panel", root);
    panel->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    auto& safe = panel->AddComponent<UISafeArea>();
    EXPECT_EQ(panel->GetComponent<engine::ui::RectTransform>()->offsetMax(), (Vec2{0, -52}));
    engine::Screen::SetSize(1080, 1920);
    // The insets are worked out anew and not just added when needed: on the 9:16 screen both
    // offsets must return to 0, or the panel would keep its 52-unit gap.
    safe.UpdateContent();
    EXPECT_EQ(panel->GetComponent<engine::ui::RectTransform>()->offsetMax(), (Vec2{0, 0}));
    EXPECT_EQ(panel->GetComponent<engine::ui::RectTransform>()->offsetMin(), (Vec2{0, 0}));
}

TEST_F(FitEdgeTest, BothCanvasComponentsOnOneCanvasWarnAndCanvasAutoFitDecides) {
    testsupport::LogCapture log;
    engine::Screen::SetSize(1080, 1920); // UICanvasFit leaves 0, CanvasAutoFit sets 0
    Node* n = world->CreateNode("Canvas");
    auto& scaler = n->AddComponent<CanvasScaler>();
    // Starting from 0.5 makes the outcome visible: UICanvasFit leaves the weight alone on this
    // screen, so the 0 at the end comes from CanvasAutoFit.
    scaler.SetMatchWidthOrHeight(0.5f);
    n->AddComponent<UICanvasFit>();
    n->AddComponent<CanvasAutoFit>();
    world->Step(comptest::kFrame);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0.0f);
    EXPECT_TRUE(log.Contains("also has a UICanvasFit"));
}

TEST_F(FitEdgeTest, MissingPiecesAreLoggedNotFatal) {
    testsupport::LogCapture log;
    engine::Screen::SetSize(1080, 2400);
    // Each component is added without what it works on: no camera passed, no CanvasScaler on the
    // node, and a plain node without a RectTransform. Each must log the lack and carry on. The
    // frame is stepped because CanvasAutoFit decides on its first start, not when it is added.
    world->CreateNode("Cam")->AddComponent<CameraAutoFit>();
    world->CreateNode("NoScaler")->AddComponent<CanvasAutoFit>();
    world->CreateNode("NoRect")->AddComponent<UISafeArea>();
    world->Step(comptest::kFrame);
    EXPECT_TRUE(log.Contains("no camera"));
    EXPECT_TRUE(log.Contains("no canvas scaler"));
    EXPECT_TRUE(log.Contains("no rectangle"));
}

} // namespace
