#include "ui/GameScene.h"

#include "redpacket/domestic/DomesticStart.h"
#include "ui/domestic/DomesticDialogs.h"
#include "ui/domestic/DomesticPanel.h"

#include <algorithm>
#include <memory>

#include "art/GameArt.h"
#include "board/NodeRecordCtrl.h"
#include "board/scene/BoardComponent.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"
#include "foundation/events/GlobalEvents.h"
#include "game/App.h"
#include "game/GameBoardHost.h"
#include "game/GameCtrl.h"
#include "game/GameEvents.h"
#include "game/GameManager.h"
#include "game/GameManagerComponent.h"
#include "redpacket/OSGameManager.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/BackKeyButton.h"
#include "ui/FloatTips.h"
#include "ui/GameMainLayout.h"
#include "ui/GameRedPacketScreens.h"
#include "ui/HomeTemplates.h"
#include "ui/RBTips.h"
#include "ui/RedPacketDialogs.h"
#include "ui/RewardEffects.h"
#include "ui/ScreenServices.h"
#include "ui/UIGameMain.h"
#include "ui/UIGameSetting.h"
#include "ui/UILoader.h"
#include "ui/UIMain.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"
#include "ui/WindowTemplates.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

GameSceneController*& SceneSlot() {
    static GameSceneController* slot = nullptr;
    static const bool kept = engine::ProcessState::Register(
        "GameSceneController", [] { SceneSlot() = nullptr; }, engine::ResetOrder::kScene);
    (void)kept;
    return slot;
}

constexpr float kPortraitAspect = 1080.0f / 1920.0f;
const engine::Color kBarsTint{0.55f, 0.6f, 0.7f, 1.0f};

Node* UiNode(engine::World& world, const char* name, Node* parent) {
    Node* n = engine::ui::CreateUiNode(world, name, parent);
    n->GetComponent<engine::ui::RectTransform>()->StretchToParent();
    return n;
}

// The board's scene points from the in-game screen's marks.
BoardLayout LayoutFromMarks(const UIGameMain& screen, const GameSceneController& scene) {
    auto S = [&](engine::NodeId mark) {
        Vec3 p = scene.ScreenToWorld(screen.MarkPosition(mark).xy());
        p.z = 0;
        return p;
    };
    BoardLayout layout;
    layout.topBorderGamePos = S(screen.TopBorderTrans);
    layout.viewTopPosGamePos = S(screen.ViewTopTrans);
    layout.paokouGamePos = S(screen.paokouTrans);
    layout.nextBallGamePos = S(screen.nextBallTrans);
    layout.exchangeBallPos1 = S(screen.ExchangePos_1);
    layout.exchangeBallPos2 = S(screen.ExchangePos_2);
    layout.removeBallGamePos = S(screen.RemoveTrans);
    return layout;
}

void BuildGame(engine::World& world, const ui::GameSceneSettings& settings,
               const std::shared_ptr<Art::GameArt>& art) {
    // Started straight in a level, no loading screen ran: initialising the service is what hands the
    // SDK the game's listener, without which no advert ever pays.
    if (OverSeaSDK::IOverSeaRPWrapper& service = OverSeaSDK::OverSeaSDKManager::I(); !service.initDone())
        service.Init();
    if (art) {
        UiArt::SetSource([art](std::string_view name) { return art->GetSprite(name); });
    } else {
        UiArt::SetSource(nullptr);
    }
    auto services = std::make_unique<ScreenServices>();
    ScreenServices* servicesPtr = services.get();
    App::SetServices(std::move(services));

    Node* root = world.CreateNode(ui::kGameScene);
    GameSceneController& scene = root->AddComponent<GameSceneController>();
    scene.camera = settings.camera;

    // The sea behind the board, a world picture under everything.
    Node* bg = world.CreateNode("Background", root);
    auto& bgSprite = bg->AddComponent<engine::SpriteRenderer>();
    bgSprite.sprite = UiArt::Get("bg_board");
    bgSprite.sortingLayer = -100;
    if (!bgSprite.sprite.valid())
        bgSprite.SetEnabled(false);
    scene.background = bg->id();

    // The UI: ball texts under the screens, the windows, messages over them.
    Node* canvasNode = engine::ui::CreateUiNode(world, "UICanvas", nullptr);
    canvasNode->AddComponent<engine::ui::Canvas>();
    canvasNode->AddComponent<engine::ui::CanvasScaler>();
    canvasNode->AddComponent<engine::ui::GraphicRaycaster>();
    scene.canvas = canvasNode->id();
    world.CreateNode("EventSystem", root)->AddComponent<engine::ui::EventSystem>();
    Node* ballTexts = UiNode(world, "ZeroRoot_ballStr", canvasNode);
    Node* managerNode = UiNode(world, "UIManager", canvasNode);
    UIManager& manager = managerNode->AddComponent<UIManager>();
    ui::RegisterGameMainTemplate(manager);
    ui::RegisterWindowTemplates(manager);
    ui::RegisterRedPacketTemplates(manager);
    ui::RegisterHomeTemplates(manager);
    ui::RegisterDomesticTemplates(manager);
    // Flying rewards over the windows, the red-packet messages over those.
    Node* effects = UiNode(world, "EffectRoot", canvasNode);
    Node* messages = UiNode(world, "ZeroRoot", canvasNode);
    Node* poolsNode = UiNode(world, "TipPools", canvasNode);
    TipPools& tips = ui::BuildTipPools(*poolsNode, *messages, *ballTexts);
    tips.worldToScreen = [&scene](Vec3 p) { return scene.WorldToScreen(p); };
    ui::BuildRBTips(*canvasNode);
    ui::RegisterFlyItemTemplate(world);

    // The in-game screen is there from the start: the board is laid out from its marks.
    UIGameMain* screen = manager.GetWindow<UIGameMain>(true);
    scene.cancelMark = screen ? screen->CancelTrans : engine::NodeId{};
    scene.Fit();
    engine::ui::LayoutUi(world);

    Node* game = world.CreateNode("Game", root);
    BoardComponent& board = game->AddChild("Board")->AddComponent<BoardComponent>(GameBoardHost::Instance());
    if (screen)
        board.layout = LayoutFromMarks(*screen, scene);
    if (art)
        board.pictures = [art](std::string_view name) { return art->GetSprite(name); };
    board.screenToWorld = [&scene](Vec2 p) { return scene.ScreenToWorld(p); };
    board.launcherShown = screen == nullptr;
    game->AddChild("GameManager")->AddComponent<GameManagerComponent>();
    OSGameManager& shell = game->AddChild("OSGameManager")->AddComponent<OSGameManager>();
    shell.SetScreens(std::make_shared<GameRedPacketScreens>(settings.renderer));
    shell.trsEffectRoot = effects->id();
    if (redpacket::DomesticRuntime::Active())
        ui::BuildDomesticParts(*game, screen ? screen->node() : nullptr, effects->id(), settings.renderer);
    // Laid out and measured, the screen waits hidden for the flow to open it: the first frame of the
    // scene must not show an unstarted level when the player is on the way to the map.
    if (screen) {
        screen->node()->SetActive(false);
        scene.gameScreen = screen->node()->id();
    }
    scene.board = board.node()->id();
    scene.KeepSceneryForTheLevel();

    servicesPtr->shake = [] {
        if (GameSceneController* s = GameSceneController::I())
            s->Shake();
    };
    if (settings.onBuilt)
        settings.onBuilt(*root);
}

} // namespace

namespace ui {

void RegisterGameScenes(engine::World& world, GameSceneSettings settings) {
    std::shared_ptr<Art::GameArt> art;
    if (settings.renderer) {
        Art::ArtSettings look;
        const engine::Size2i out = settings.renderer->OutputSize();
        const engine::Size2i canvas = settings.renderer->CanvasSize();
        // Painted at the size the window shows them (a 540x960 window needs half the texels of the
        // canvas), so that pictures drawn at their own size are copied texel for texel, smooth edges and
        // all. World pictures follow the ball, drawn 88 canvas pixels wide.
        if (out.w > 0 && out.h > 0 && canvas.w > 0 && canvas.h > 0) {
            const float fit =
                std::min(static_cast<float>(out.w) / canvas.w, static_cast<float>(out.h) / canvas.h);
            look.scale = std::clamp(fit, 0.25f, 2.0f);
            look.worldScale = look.scale * Art::kCellWorldUnits * GameSceneController::kUnitsPerWorld /
                              Art::kBallDesignTexels;
        }
        art = std::make_shared<Art::GameArt>(*settings.renderer, look);
    }
    world.scenes().Register(kGameScene, [settings, art](engine::World& w) { BuildGame(w, settings, art); });
    RegisterLoadingScenes(world, art);
}

bool OnGameBackKey() {
    UIManager* m = UIManager::Instance();
    if (!m)
        return false;
    // While touches are blocked a tap on a close button does nothing; neither does the key.
    if (const Node* blocker = m->blocker(); blocker && blocker->activeSelf())
        return true;
    // The top-most open dialog, by drawing order (last child first), does what its close button does.
    Node* windows = m->node();
    for (int i = windows->childCount() - 1; i >= 0; --i) {
        Node* w = windows->child(i);
        if (!w->activeSelf() || w->destroyPending() || w->GetComponent<UIGameMain>())
            continue;
        if (w->GetComponent<UIMain>())
            return false; // on the map with no dialog over it, back leaves the game
        if (const BackKeyButton* key = w->GetComponent<BackKeyButton>())
            key->Press();
        return true;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->InGameUI())
        return false;
    if (UIGameSetting* s = m->OpenWindow<UIGameSetting>())
        s->Init();
    return true;
}

} // namespace ui

// ---- controller ----

GameSceneController* GameSceneController::I() {
    return SceneSlot();
}

void GameSceneController::Awake() {
    SceneSlot() = this;
}

void GameSceneController::OnDestroy() {
    if (SceneSlot() == this)
        SceneSlot() = nullptr;
    if (camera) {
        camera->SetShakeOffset({});
        camera->SetBackdrop({});
    }
    App::GameCtrl().IsCameraShake = false;
    UiArt::SetSource(nullptr);
}

Vec3 GameSceneController::ScreenToWorld(Vec2 screen) const {
    if (camera)
        return camera->ScreenToWorldPoint(screen);
    // Without a camera: the canvas at 100 units per world unit, centred on the origin.
    return {(screen.x - engine::Screen::width() / 2.0f) / kUnitsPerWorld,
            (screen.y - engine::Screen::height() / 2.0f) / kUnitsPerWorld, 0};
}

Vec2 GameSceneController::WorldToScreen(Vec3 world) const {
    if (camera)
        return camera->WorldToScreenPoint(world).xy();
    return {world.x * kUnitsPerWorld + engine::Screen::width() / 2.0f,
            world.y * kUnitsPerWorld + engine::Screen::height() / 2.0f};
}

void GameSceneController::Fit() {
    engine::World& w = world();
    const float aspect = engine::Screen::aspect();
    Node* canvasNode = w.Resolve(canvas);
    float canvasHeight = 1920.0f;
    if (canvasNode) {
        auto* scaler = canvasNode->GetComponent<engine::ui::CanvasScaler>();
        // Phones taller than 9:16 keep the full width; wider windows keep the full height.
        if (scaler)
            scaler->SetMatchWidthOrHeight(aspect > kPortraitAspect ? 1.0f : 0.0f);
        if (auto* c = canvasNode->GetComponent<engine::ui::Canvas>())
            c->RefreshRoot();
        if (auto* rt = canvasNode->GetComponent<engine::ui::RectTransform>())
            canvasHeight = rt->size().y;
    }
    if (camera) {
        camera->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(std::max(1.0f, canvasHeight / (2 * kUnitsPerWorld)));
    }
    // The sea covers the whole view, keeping its aspect.
    if (Node* bg = w.Resolve(background)) {
        auto* sprite = bg->GetComponent<engine::SpriteRenderer>();
        if (sprite && sprite->sprite.valid() && camera) {
            const engine::Rect view = camera->visibleWorldRect();
            const Vec2 size = sprite->sprite.WorldSize();
            const float k = std::max(view.w / size.x, view.h / size.y);
            bg->SetPosition({view.x + view.w / 2, view.y + view.h / 2, 0});
            bg->SetLocalScale({k, k, 1});
            // Beside the portrait column of a wide window, the same sea, dimmed.
            camera->SetBackdrop({sprite->sprite.texture, sprite->sprite.rect, kBarsTint});
        }
    }
    NodeRecordCtrl& anchors = App::NodeRecordCtrl();
    anchors.screenWidth = static_cast<float>(engine::Screen::width());
    if (Node* mark = w.Resolve(cancelMark))
        anchors.cancelPosY = mark->position().y;
}

void GameSceneController::LateUpdate() {
    Fit();
    KeepSceneryForTheLevel();
}

void GameSceneController::KeepSceneryForTheLevel() {
    if (levelOpened_)
        return;
    const Node* screen = world().Resolve(gameScreen);
    levelOpened_ = !screen || screen->activeSelf();
    if (Node* bg = world().Resolve(background))
        bg->SetActive(levelOpened_);
    Node* boardNode = world().Resolve(board);
    const auto* scenery = boardNode ? boardNode->GetComponent<BoardComponent>() : nullptr;
    if (Node* launcher = scenery ? scenery->Launcher() : nullptr)
        launcher->SetActive(levelOpened_);
}

void GameSceneController::Shake() {
    GameCtrl& ctrl = App::GameCtrl();
    if (!camera || ctrl.IsCameraShake)
        return;
    ctrl.IsCameraShake = true;
    engine::Camera* cam = camera;
    engine::ShakeSettings s;
    s.strength = {0.3f, 0.3f, 0};
    s.vibrato = 10;
    s.randomness = 90;
    s.fadeOut = true;
    engine::Tweens::Main()
        .Shake([cam] { return cam->shakeOffset(); }, [cam](Vec3 v) { cam->SetShakeOffset(v); }, 1.0f, s)
        .Id(this)
        .OnDone([cam] {
            cam->SetShakeOffset({});
            App::GameCtrl().IsCameraShake = false;
        });
}
