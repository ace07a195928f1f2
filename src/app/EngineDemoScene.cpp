/*
 * Registers a scene that shows painted art, tweens, text and a popup dialog. Loading it paints the
 * sprites once, sets the camera, builds the world pictures with their endless tweens, and then the
 * canvas above them. The open button, the close button and an optional timed call all drive the
 * same DemoDialog, which they reach by node id. Sprites are kept between loads, while the nodes
 * are made anew on each build.
 */
#include "app/EngineDemoScene.h"

#include <array>
#include <memory>
#include <vector>

#include "app/DemoArt.h"
#include "app/DemoDialog.h"
#include "app/FrameRateText.h"
#include "components/UIPopAnimate.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace bubblebay {

namespace {

// The world view: 10.8 x 19.2 units on the 1080 x 1920 canvas (100 canvas pixels per unit).
constexpr float kOrthoSize = 9.6f;
// Matches the world view: the orthographic size is half the height, so 2 x 9.6 units at 100 pixels
// each make 1920.
constexpr Vec2 kCanvas{1080, 1920};

const Color kNavy = Color::FromRGBA8(16, 40, 82);
const Color kInk = Color::FromRGBA8(34, 52, 84);
const Color kSoftInk = Color::FromRGBA8(78, 96, 128);
const Color kGold = Color::FromRGBA8(255, 226, 128);

// Sorting layers of the world pictures.
constexpr int kLayerBackground = -100;
// Orders within this layer run from back to front: palette 1, trail 5, glow 8, big ball 10.
constexpr int kLayerBalls = 0;

// Pictures painted once and shared by every build of the scene.
struct DemoSprites {
    Sprite background, ball, glow, panel, button, closeButton;
    std::array<Sprite, DemoArt::kBallColours> small;
};

Sprite MakeSprite(IRenderBackend& renderer, const Image& image, float pixelsPerUnit, float border = 0) {
    Sprite s = Sprite::Whole(renderer.CreateTexture(image), {image.width(), image.height()}, pixelsPerUnit);
    s.border = {border, border, border, border};
    return s;
}

DemoSprites PaintSprites(IRenderBackend& renderer) {
    DemoSprites s;
    // Painted at the window's default size: it maps pixel for pixel there.
    s.background = MakeSprite(renderer, DemoArt::Background(540, 960), 50);
    // Index 3 is the blue ball with the ring. 256 pixels at 100 per unit make it 2.56 units wide.
    s.ball = MakeSprite(renderer, DemoArt::Ball(256, 3), 100);
    // The same pixel count at 50 per unit gives 5.12 units, twice the ball, so the halo shows
    // around it.
    s.glow = MakeSprite(renderer, DemoArt::Glow(256, Color{0.8f, 0.96f, 1.0f, 0.9f}), 50);
    for (int i = 0; i < DemoArt::kBallColours; ++i)
        s.small[static_cast<size_t>(i)] = MakeSprite(renderer, DemoArt::Ball(128, i), 100);
    // The border must be passed for the faces, as the panel and buttons draw them sliced at sizes
    // far from 128 x 128.
    s.panel = MakeSprite(renderer, DemoArt::PanelFace(), 100, DemoArt::kFaceBorder);
    s.button = MakeSprite(renderer,
                          DemoArt::ButtonFace(Color::FromRGBA8(255, 160, 40), Color::FromRGBA8(204, 96, 20)),
                          100, DemoArt::kFaceBorder);
    s.closeButton = MakeSprite(
        renderer, DemoArt::ButtonFace(Color::FromRGBA8(64, 190, 110), Color::FromRGBA8(36, 130, 72)), 100,
        DemoArt::kFaceBorder);
    return s;
}

// ---- world ----

Node* WorldSprite(World& world, const char* name, const Sprite& sprite, Vec3 at, int layer, int order,
                  Node* parent = nullptr) {
    Node* n = world.CreateNode(name, parent);
    // The position is local, so a sprite with a parent is placed relative to it and moves along,
    // as the glow does with the ball.
    n->SetLocalPosition(at);
    auto& r = n->AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return n;
}

void BuildWorld(World& world, const DemoSprites& art) {
    WorldSprite(world, "Background", art.background, {0, 0, 0}, kLayerBackground, 0);

    // The big ball glides along a wave and back, pulsing, with a glow and a fading trail.
    Node* ball = WorldSprite(world, kDemoBall, art.ball, {-3.4f, 1.6f, 0}, kLayerBalls, 10);
    WorldSprite(world, "Glow", art.glow, {}, kLayerBalls, 8, ball);
    auto& trail = ball->AddComponent<TrailRenderer>();
    trail.sortingLayer = kLayerBalls;
    trail.sortingOrder = 5;
    // Over 0.6 s the trail narrows from 1.1 to 0.1 units while its alpha falls from 0.3 to 0; the
    // colour itself stays the same, so only the opacity fades.
    trail.time = 0.6f;
    trail.startWidth = 1.1f;
    trail.endWidth = 0.1f;
    trail.startColor = Color{0.85f, 0.97f, 1.0f, 0.3f};
    trail.endColor = Color{0.85f, 0.97f, 1.0f, 0.0f};
    // The first point is the ball's starting position, so the tween begins without a jump; change
    // both together. Yoyo runs the path backwards, so the two ends need not meet. At x = 3.4 the
    // ball at full pulse reaches about 4.83, inside the view's half width of 5.4.
    const std::vector<Vec3> wave{
        {-3.4f, 1.6f, 0}, {-1.7f, 3.1f, 0}, {0.0f, 1.6f, 0}, {1.7f, 0.3f, 0}, {3.4f, 1.6f, 0}};
    TweenPathMove(*ball, wave, PathKind::CatmullRom, 3.6f)
        .Ease(EaseType::InOutSine)
        .Loops(kLoopForever, LoopMode::Yoyo);
    // The glow is a child of the ball and pulses with it.
    TweenScale(*ball, 1.12f, 0.6f).Ease(EaseType::InOutSine).Loops(kLoopForever, LoopMode::Yoyo);

    // The game's five colours, each with its symbol, bobbing one after another.
    Node* row = world.CreateNode("Palette");
    for (int i = 0; i < DemoArt::kBallColours; ++i) {
        // 2 is the middle index of five, which centres the row: x runs from -3.5 to 3.5. It must
        // change if kBallColours does. Balls are 1.28 units wide, so a step of 1.75 leaves gaps of
        // 0.47.
        const float x = (static_cast<float>(i) - 2.0f) * 1.75f;
        Node* b = WorldSprite(world, "PaletteBall", art.small[static_cast<size_t>(i)], {x, -1.75f, 0},
                              kLayerBalls, 1, row);
        // Each ball rises 0.3 units from -1.75 and returns. The delay grows by 0.15 s per ball, so
        // the fifth starts 0.6 s after the first and the row moves as a wave.
        TweenLocalMoveY(*b, -1.45f, 0.9f)
            .Ease(EaseType::InOutSine)
            .Delay(0.15f * static_cast<float>(i))
            .Loops(kLoopForever, LoopMode::Yoyo);
    }
}

// ---- UI ----

Node* UiBox(World& world, const char* name, Node* parent, Vec2 position, Vec2 size) {
    // Positions are offsets from the parent's middle with y upwards: on the 1920 high canvas the
    // title at 735 is near the top and the status line at -900 near the bottom.
    Node* n = ui::CreateUiNode(world, name, parent);
    auto& rt = *n->GetComponent<ui::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return n;
}

// Callers fill this by position, so the field order matters. A shorter list keeps the remaining
// defaults: the body text leaves out bold and stays regular.
struct LabelStyle {
    FontFamily font = FontFamily::Latin;
    int size = 40;
    Color color = Color::White();
    bool bold = false;
};

// Returns the text component rather than its node, so that callers can add an outline or shadow or
// set the line spacing afterwards.
ui::Text& Label(World& world, const char* name, Node* parent, Vec2 position, Vec2 size, std::string text,
                LabelStyle style) {
    Node* n = UiBox(world, name, parent, position, size);
    auto& t = n->AddComponent<ui::Text>();
    t.text = std::move(text);
    t.font = style.font;
    t.fontSize = style.size;
    t.color = style.color;
    t.bold = style.bold;
    t.align = TextAlign::Center;
    t.valign = TextVAlign::Middle;
    return t;
}

void AddOutline(ui::Text& text, Color colour, float width) {
    auto& o = text.node()->AddComponent<ui::Outline>();
    o.effectColor = colour;
    o.effectDistance = {width, width};
}

void AddShadow(ui::Text& text) {
    auto& s = text.node()->AddComponent<ui::Shadow>();
    s.effectColor = Color{0, 0.05f, 0.15f, 0.45f};
    // With y upwards this drops the shadow 2 to the right and 3 down.
    s.effectDistance = {2, -3};
}

// The label box is 40 narrower and 30 lower than the button: 640 x 150 leaves 600 x 120 for the
// text. Labels use the Cjk family because they mix English and Chinese. The click action is left
// to the caller.
ui::Button& ButtonBox(World& world, const char* name, Node* parent, Vec2 position, Vec2 size,
                      const Sprite& face, std::string label) {
    Node* n = UiBox(world, name, parent, position, size);
    auto& image = n->AddComponent<ui::Image>();
    image.sprite = face;
    image.type = ui::ImageType::Sliced;
    auto& button = n->AddComponent<ui::Button>();
    // The label sits a little above the middle: the lip at the bottom is part of the face.
    ui::Text& text = Label(world, "Label", n, {0, 5}, {size.x - 40, size.y - 30}, std::move(label),
                           {FontFamily::Cjk, 46, Color::White(), true});
    AddShadow(text);
    return button;
}

// Builds the dialog as a full-canvas root holding the dimmer and the panel, and hands it back
// hidden. The dimmer is created before the panel so that it lies behind it.
Node* BuildDialog(World& world, Node* canvas, const DemoSprites& art) {
    Node* dialog = ui::CreateUiNode(world, kDemoDialog, canvas);
    dialog->GetComponent<ui::RectTransform>()->StretchToParent();

    Node* dim = ui::CreateUiNode(world, "Dim", dialog);
    dim->GetComponent<ui::RectTransform>()->StretchToParent();
    dim->AddComponent<ui::Image>().color = Color{0.02f, 0.06f, 0.14f, 0.5f}; // also catches clicks behind

    // Everything on the panel is placed from the panel's middle. Its half height is 390, and the
    // content runs from 335 (title top) to -335 (button bottom), which leaves 55 at each end.
    Node* panel = UiBox(world, "Panel", dialog, {0, 90}, {860, 780});
    auto& face = panel->AddComponent<ui::Image>();
    face.sprite = art.panel;
    face.type = ui::ImageType::Sliced;
    face.color = Color::FromRGBA8(255, 250, 240);

    Label(world, "Title", panel, {0, 285}, {760, 100}, "A popup dialog", {FontFamily::Latin, 68, kInk, true});
    Label(world, "TitleZh", panel, {0, 190}, {760, 90}, "弹出对话框", {FontFamily::Cjk, 60, kInk, true});
    ui::Text& body = Label(world, "Body", panel, {0, 40}, {740, 150},
                           "It scales and fades in over a dimmed backdrop. The button or Esc closes it.",
                           {FontFamily::Latin, 36, kSoftInk});
    body.lineSpacing = 1.1f;
    Label(world, "BodyZh", panel, {0, -100}, {740, 110},
          "缩放弹入并淡入，背景随之变暗。\n点击按钮或按 Esc 关闭。", {FontFamily::Cjk, 34, kSoftInk})
        .lineSpacing = 1.15f;
    ui::Button& close =
        ButtonBox(world, kDemoCloseButton, panel, {0, -270}, {420, 130}, art.closeButton, "Close · 关闭");
    // The listener keeps an id instead of a pointer, so a click after the node is gone resolves to
    // null and does nothing. The world is held by reference and must outlive the listener.
    const NodeId dialogId = dialog->id();
    close.onClick.AddListener([&world, dialogId] {
        if (Node* d = world.Resolve(dialogId))
            d->GetComponent<DemoDialog>()->Close();
    });

    // DemoDialog looks for UIPopAnimate on its own node, so both belong on the dialog root. The
    // close listener fetches DemoDialog only when clicked, which is why it could be added earlier.
    dialog->AddComponent<DemoDialog>();
    UIPopAnimate::AddToWindow(*dialog, [&](UIPopAnimate& pop) {
        pop.isAutoStartAnimate = false; // shown by the button
        pop.content = panel->id();
        pop.darkImage = dim->id();
    });
    // Hidden until Open() activates it; until then its back key handler is not on an active node,
    // so Esc is not caught here.
    dialog->SetActive(false);
    return dialog;
}

void BuildUi(World& world, const DemoSprites& art, const EngineDemoSettings& settings) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto& scaler = canvas->AddComponent<ui::CanvasScaler>();
    scaler.referenceResolution = kCanvas;
    // Halfway between following the width (0) and the height (1), so a window of another shape is
    // scaled by both.
    scaler.SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<ui::GraphicRaycaster>();
    world.CreateNode("EventSystem")->AddComponent<ui::EventSystem>();

    ui::Text& title = Label(world, "Title", canvas, {0, 735}, {1000, 160}, "Bubble Bay",
                            {FontFamily::Latin, 124, Color::White(), true});
    AddOutline(title, kNavy, 5);
    ui::Text& titleZh =
        Label(world, "TitleZh", canvas, {0, 590}, {1000, 130}, "泡泡湾", {FontFamily::Cjk, 100, kGold, true});
    AddOutline(titleZh, kNavy, 5);

    AddShadow(Label(world, "Tagline", canvas, {0, -350}, {1000, 64},
                    "Tweens, painted art, text and a popup dialog", {FontFamily::Latin, 42, Color::White()}));
    AddShadow(Label(world, "TaglineZh", canvas, {0, -430}, {1000, 64}, "补间动画、程序绘图、文字和弹出对话框",
                    {FontFamily::Cjk, 42, Color::White()}));

    // Built before the open button because that button's listener needs the dialog's id.
    Node* dialog = BuildDialog(world, canvas, art);
    ui::Button& open = ButtonBox(world, kDemoOpenButton, canvas, {0, -620}, {640, 150}, art.button,
                                 "Open dialog · 打开对话框");
    const NodeId dialogId = dialog->id();
    open.onClick.AddListener([&world, dialogId] {
        // Pressing again while the dialog is open changes nothing, as Open() returns early.
        if (Node* d = world.Resolve(dialogId))
            d->GetComponent<DemoDialog>()->Open();
    });

    ui::Text& status = Label(world, kDemoStatus, canvas, {0, -900}, {1000, 50}, "",
                             {FontFamily::Latin, 30, Color{1, 1, 1, 0.75f}});
    // The suffix is the device's first preferred locale, or empty when it lists none.
    status.node()->AddComponent<FrameRateText>().suffix = settings.language;
    // The button and the status line were added after the dialog and would otherwise cover it.
    // Keep this after the last child is added to the canvas.
    dialog->SetAsLastSibling(); // over everything else on the canvas

    // Tests whether a delay was given, not its size, so a delay of 0 still opens the dialog.
    if (settings.openDialogAfter) {
        // A delayed call owned by the button: it goes away with the scene.
        open.Invoke("OpenDemoDialog", *settings.openDialogAfter, [&world, dialogId] {
            if (Node* d = world.Resolve(dialogId))
                d->GetComponent<DemoDialog>()->Open();
        });
    }
}

} // namespace

// Only registers the builder; nothing is painted or created until the scene is loaded. The
// settings are copied, but the renderer and camera in them are plain pointers that must stay valid
// for as long as the scene can be loaded.
void RegisterEngineDemoScene(World& world, EngineDemoSettings settings) {
    // Painted the first time the scene is built; later builds reuse the textures.
    auto art = std::make_shared<std::optional<DemoSprites>>();
    // The lambda's own captures are const, so the sprites sit behind a shared pointer it can fill;
    // copies of the lambda share one set.
    world.scenes().Register(kEngineDemoScene, [settings, art](World& w) {
        // Without a renderer an empty set is stored, and the scene still gets its full node tree,
        // just without pictures.
        if (!*art)
            *art = settings.renderer ? PaintSprites(*settings.renderer) : DemoSprites{};
        if (settings.camera) {
            // The pictures lie at z = 0, so the camera stands back at -10 to have them in front of
            // it.
            settings.camera->SetPosition({0, 0, -10});
            settings.camera->SetOrthographicSize(kOrthoSize);
        }
        // The first star follows the shared pointer, the second the optional, which the step above
        // has filled by now.
        BuildWorld(w, **art);
        BuildUi(w, **art, settings);
    });
}

} // namespace bubblebay
