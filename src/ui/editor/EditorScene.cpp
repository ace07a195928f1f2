/*
 * Builds the level editor's scene and passes control between it and the game. RegisterEditorScene
 * stores a builder that makes the canvas, the window manager and a controller, whose Start picks
 * the first panel. A test play travels through App::ScreenFlags: StartTestPlay leaves the map and
 * a flag there before switching, and Start reads them when the editor scene is built again. The
 * panel templates have to be registered before Start opens a window.
 */
#include "ui/editor/EditorScene.h"

#include <algorithm>
#include <memory>

#include "art/GameArt.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"
#include "game/App.h"
#include "game/ScreenFlags.h"
#include "ui/BackKeyButton.h"
#include "ui/ScreenServices.h"
#include "ui/UILoader.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"
#include "ui/editor/EditorTemplates.h"
#include "ui/editor/UIEditMain.h"
#include "ui/editor/UIlevel.h"

using engine::Node;

namespace {

constexpr float kPortraitAspect = 1080.0f / 1920.0f;
const engine::Color kBarsTint{0.45f, 0.5f, 0.6f, 1.0f};

// Fits the canvas as the game does (phones by width, wider windows by height) and opens the first panel.
class EditorSceneController : public engine::ComponentT<EditorSceneController> {
public:
    engine::NodeId canvas;
    engine::Camera* camera = nullptr;

    void Start() override {
        ScreenFlags& flags = App::ScreenFlags();
        // Copied before the reset below, since the choice of panel still depends on it.
        const bool backFromPlay = flags.TryPlayFlag;
        // A test play ends here: the game's own levels, started later, win and lose again.
        flags.TryPlayFlag = false;
        UIManager* m = UIManager::Instance();
        if (!m)
            return;
        // createLevel shows its own message; the welcome-back line replaces it only when the board
        // could be read, so an error stays visible. Without a board the entry panel opens as on a
        // first start.
        if (backFromPlay && !flags.LastEditBoard.empty()) {
            UIEditMain* editor = m->OpenWindow<UIEditMain>();
            if (editor && editor->createLevel(flags.LastEditBoard))
                editor->ShowBackFromTestPlay();
            return;
        }
        m->OpenWindow<UIlevel>();
    }
    // Fitted again in each frame, so a resized window is followed.
    void LateUpdate() override { Fit(); }
    void Fit() {
        Node* c = world().Resolve(canvas);
        if (!c)
            return;
        // The split is at 0.5625: a 1920 by 1080 window (1.78) is matched by height, a 1080 by
        // 2400 phone (0.45) by width.
        if (auto* scaler = c->GetComponent<engine::ui::CanvasScaler>())
            scaler->SetMatchWidthOrHeight(engine::Screen::aspect() > kPortraitAspect ? 1.0f : 0.0f);
        if (auto* cv = c->GetComponent<engine::ui::Canvas>())
            cv->RefreshRoot();
        // Beside the portrait column of a wide window, the game's sea, dimmed as in the game.
        const engine::Sprite sea = UiArt::Get("bg_board");
        if (camera && sea.valid())
            camera->SetBackdrop({sea.texture, sea.rect, kBarsTint});
    }
    void OnDestroy() override {
        // The camera comes from outside the scene and would keep the backdrop after it. The
        // picture source is dropped too; the registered builder holds its own reference to the art
        // for the next build.
        if (camera)
            camera->SetBackdrop({});
        UiArt::SetSource(nullptr);
    }
};

void BuildEditor(engine::World& world, const ui::editor::EditorSceneSettings& settings,
                 const std::shared_ptr<Art::GameArt>& art) {
    if (art)
        UiArt::SetSource([art](std::string_view name) { return art->GetSprite(name); });
    else
        UiArt::SetSource(nullptr);
    // Started in the editor, the game's tables and languages are read here; the screens' services
    // give the texts and sounds as in the game.
    if (!App::isInit())
        App::Init();
    App::SetServices(std::make_unique<ScreenServices>());
    Node* root = world.CreateNode(ui::editor::kEditorScene);
    EditorSceneController& scene = root->AddComponent<EditorSceneController>();
    // The canvas is made without a parent, so it is not below the scene's root; the controller
    // reaches it by id.
    Node* canvasNode = engine::ui::CreateUiNode(world, "UICanvas", nullptr);
    canvasNode->AddComponent<engine::ui::Canvas>();
    canvasNode->AddComponent<engine::ui::CanvasScaler>();
    canvasNode->AddComponent<engine::ui::GraphicRaycaster>();
    scene.canvas = canvasNode->id();
    scene.camera = settings.camera;
    world.CreateNode("EventSystem", root)->AddComponent<engine::ui::EventSystem>();
    Node* managerNode = engine::ui::CreateUiNode(world, "UIManager", canvasNode);
    managerNode->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    UIManager& manager = managerNode->AddComponent<UIManager>();
    ui::editor::RegisterEditorTemplates(manager);
    // Needs the canvas id and the camera set above; fitting now means that onBuilt gets a scene
    // already in shape.
    scene.Fit();
    if (settings.onBuilt)
        settings.onBuilt(*root);
}

} // namespace

namespace ui::editor {

void RegisterEditorScene(engine::World& world, EditorSceneSettings settings) {
    // The art is made once here and shared by later builds. The camera pointer in the settings is
    // kept as well, so the camera has to live as long as this scene can be built or shown.
    std::shared_ptr<Art::GameArt> art;
    if (settings.renderer) {
        Art::ArtSettings look;
        const engine::Size2i out = settings.renderer->OutputSize();
        const engine::Size2i canvas = settings.renderer->CanvasSize();
        // An output 960 high on a 1920 canvas gives 0.5; 240 would give 0.125 and is raised to
        // 0.25, and larger outputs stop at 1. The test for zero heights avoids the division and
        // leaves the default scale.
        if (out.h > 0 && canvas.h > 0)
            look.scale = std::clamp(static_cast<float>(out.h) / canvas.h, 0.25f, 1.0f);
        art = std::make_shared<Art::GameArt>(*settings.renderer, look);
    }
    world.scenes().Register(kEditorScene,
                            [settings, art](engine::World& w) { BuildEditor(w, settings, art); });
}

void SwitchScene(const std::string& name) {
    engine::World* world = engine::World::Current();
    if (!world || !world->scenes().Has(name)) {
        engine::Log::Warn("Editor: no scene \"{}\" to switch to", name);
        return;
    }
    // Through the small loading scene, which shows while the next scene is made.
    if (world->scenes().Has(ui::kAsyLoadingScene)) {
        App::ScreenFlags().LoadSceneName = name;
        world->scenes().Load(ui::kAsyLoadingScene);
        return;
    }
    world->scenes().Load(name);
}

void StartTestPlay(const std::string& map) {
    ScreenFlags& flags = App::ScreenFlags();
    flags.LastEditBoard = map;
    flags.TryPlayFlag = true;
    SwitchScene("Game");
}

void StartLevels() {
    App::ScreenFlags().TryPlayFlag = false;
    SwitchScene("Game");
}

bool OnEditorBackKey() {
    UIManager* m = UIManager::Instance();
    if (!m)
        return false;
    Node* windows = m->node();
    // The top panel is the last child that is active and not about to be destroyed. True is
    // returned even if it has no BackKeyButton, so the key goes no further down the stack.
    for (int i = windows->childCount() - 1; i >= 0; --i) {
        Node* w = windows->child(i);
        if (!w->activeSelf() || w->destroyPending())
            continue;
        if (const BackKeyButton* key = w->GetComponent<BackKeyButton>())
            key->Press();
        return true;
    }
    return false;
}

} // namespace ui::editor
