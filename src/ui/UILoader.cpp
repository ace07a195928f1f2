/*
 * Builds the two loading scenes in code and drives their bars. Each registered builder makes the
 * same canvas, then puts the scene's component on it and hands over the id of the bar's fill
 * image. Both components begin a background load in Start, advance a counter of their own in
 * Update and let the new scene activate once, guarded by released_. UILoader's counter runs on
 * time alone and then waits for flags that the service's callbacks set; UIAsyLoading's counter
 * follows the progress of the load itself.
 */
#include "ui/UILoader.h"

#include <algorithm>
#include <string>

#include "art/GameArt.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/App.h"
#include "game/ScreenFlags.h"
#include "sdk/oversea/OverSeaSDKManager.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"
#include "ui/UiText.h"

using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace {

constexpr float kPortraitAspect = 1080.0f / 1920.0f;

// Gives null when the node is gone or has no image; both ShowBar methods then skip drawing, while
// their counters go on.
engine::ui::Image* BarImage(const engine::Component& c, engine::NodeId id) {
    Node* n = c.node()->world().Resolve(id);
    return n ? n->GetComponent<engine::ui::Image>() : nullptr;
}

// The loading scenes' pictures come from the game's art; they must not keep it alive past the scene
// (the art goes with the renderer it was made for).
class LoadingArtScope : public engine::ComponentT<LoadingArtScope> {
public:
    void OnDestroy() override { UiArt::SetSource(nullptr); }
};

// The canvas, the bay behind it and a bar near the bottom; returns the bar's fill.
struct LoadingParts {
    Node* canvas = nullptr;
    Node* fill = nullptr;
};

LoadingParts BuildLoadingCanvas(engine::World& world, const char* rootName,
                                const std::shared_ptr<Art::GameArt>& art) {
    if (art) {
        // The lambda holds its own shared pointer, so the art stays alive while it is the source.
        // LoadingArtScope, added to the root below, drops it when the scene is destroyed.
        UiArt::SetSource([art](std::string_view name) { return art->GetSprite(name); });
    } else {
        UiArt::SetSource(nullptr);
    }
    Node* root = world.CreateNode(rootName);
    root->AddComponent<LoadingArtScope>();
    root->AddComponent<engine::ui::EventSystem>();
    Node* canvas = engine::ui::CreateUiNode(world, "UICanvas", root);
    canvas->AddComponent<engine::ui::Canvas>();
    auto& scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    // 1 fits the layout to the screen's height, 0 to its width. A 1536 x 2048 screen has aspect
    // 0.75, above 0.5625, so it follows the height; a 1080 x 2400 one (0.45) follows the width.
    scaler.SetMatchWidthOrHeight(engine::Screen::aspect() > kPortraitAspect ? 1.0f : 0.0f);
    canvas->AddComponent<engine::ui::GraphicRaycaster>();
    if (auto* c = canvas->GetComponent<engine::ui::Canvas>())
        c->RefreshRoot();

    Node* bg = Stretched(canvas, "Background");
    Picture(*bg, "bg_home", Colors::SeaDeep()).raycastTarget = false;

    Node* frame = Anchored(canvas, "BarFrame", {0.5f, 0}, {0, 300}, {820, 84});
    Picture(*frame, "bar_frame", Colors::Ink()).raycastTarget = false;
    Node* fill = Anchored(frame, "uiBar", {0.5f, 0.5f}, {0, 0}, {800, 64});
    engine::ui::Image& bar = Picture(*fill, "bar_fill", Colors::Gold());
    // A filled image shows the part given by its fill amount, 0 to 1, here growing from the left
    // edge.
    bar.type = engine::ui::ImageType::Filled;
    bar.fillMethod = engine::ui::FillMethod::Horizontal;
    bar.fillOrigin = static_cast<int>(engine::ui::FillOriginHorizontal::Left);
    bar.raycastTarget = false;
    bar.SetFillAmount(0);

    LabelStyle s;
    s.size = 50;
    s.outline = 4;
    Node* text =
        LabelNode(canvas, "LoadingText", UiText::Get("loading_key"), s, {0.5f, 0}, {0, 400}, {800, 80})
            .node();
    text->AddComponent<KeyText>().key = "loading_key";
    return {canvas, fill};
}

void BuildLoading(engine::World& world, const std::shared_ptr<Art::GameArt>& art) {
    LoadingParts parts = BuildLoadingCanvas(world, ui::kLoadingScene, art);
    LabelStyle big;
    big.size = 150;
    big.outline = 10;
    big.color = Colors::Gold();
    // UILoader::OnBtnClick compares the clicked node's name with "title", so renaming this node
    // would cut that click off.
    Node* title =
        LabelNode(parts.canvas, "title", UiText::Get("game_name"), big, {0.5f, 1}, {0, -560}, {980, 260})
            .node();
    title->AddComponent<KeyText>().key = "game_name";
    title->AddComponent<engine::ui::Button>();
    UILoader& loader = parts.canvas->AddComponent<UILoader>();
    loader.uiBar = parts.fill->id();
    loader.title = title->id();
}

void BuildAsyLoading(engine::World& world, const std::shared_ptr<Art::GameArt>& art) {
    LoadingParts parts = BuildLoadingCanvas(world, ui::kAsyLoadingScene, art);
    parts.canvas->AddComponent<UIAsyLoading>().uiBar = parts.fill->id();
}

} // namespace

namespace ui {

// The scenes are built later, perhaps more than once, so each lambda keeps its own share of the
// art. A null pointer is passed on as it is.
void RegisterLoadingScenes(engine::World& world, std::shared_ptr<Art::GameArt> art) {
    world.scenes().Register(kLoadingScene, [art](engine::World& w) { BuildLoading(w, art); });
    world.scenes().Register(kAsyLoadingScene, [art](engine::World& w) { BuildAsyLoading(w, art); });
}

} // namespace ui

// ---- UILoader ----

void UILoader::Start() {
    UIManager::AddBtnListener(*node());
    // Handlers go in before Init, so that an answer given while Init runs still finds them.
    RegisterServiceHandlers();
    if (!App::isInit())
        App::Init();
    OverSeaSDK::IOverSeaRPWrapper& service = Service();
    // Back here from a running game (the relogin alert reloads this scene): the service is already up
    // and has given its answer, which it does not give twice.
    restarted_ = service.initDone();
    if (!restarted_)
        service.Init();
    // Joined with or, so a true already set by the callback during Init is kept.
    isIBU = isIBU || service.IsIBU();
    // The engine's log stays on: on this platform it is where the game's errors are read.
    speed = isIBU ? kSpeedIbu : kSpeedPlain;
    operation = engine::SceneManager::LoadSceneAsync(ui::kGameScene);
    // Activation is held from the start; otherwise the game scene could replace this one before
    // the bar is full.
    if (operation)
        operation->allowSceneActivation = false;
    else
        engine::Log::Error("Loading: no \"{}\" scene to load", ui::kGameScene);
    ShowBar();
}

OverSeaSDK::IOverSeaRPWrapper& UILoader::Service() const {
    return service ? *service : OverSeaSDK::OverSeaSDKManager::I();
}

// The handlers set flags and leave the scene change to Update, so the game is not opened from
// inside a service callback.
void UILoader::RegisterServiceHandlers() {
    OverSeaSDK::IOverSeaRPWrapper& service = Service();
    const OverSeaSDK::Lifetime life(alive_);
    service.IbuChangeCallbackValuation(
        [this](const std::string&) {
            isIBU = true;
            Service().Report("game_ibu_change");
        },
        life);
    service.LoginCallBackValuation(
        [this](const std::string& unit) {
            isLoginSucc = true;
            engine::Log::Info("UILoader: logged in, money unit {}", unit);
            engine::PlayerPrefs::SetString("unit", unit);
        },
        life);
}

// Runs in three phases: fill the bar, wait for the service, release the game scene. The frame that
// fills the bar returns early, so release comes in a later frame at the earliest.
void UILoader::Update() {
    if (released_)
        return;
    if (curProgressValue < 100) {
        // At speed 0.12 a frame of 0.05 s adds 0.05 * 0.12 * 100 = 0.6; min() stops a long frame
        // from going past 100.
        curProgressValue = std::min(100.0f, curProgressValue + engine::Time::deltaTime() * speed * 100.0f);
        ShowBar();
        return;
    }
    // Any one of the three flags ends the wait at once. Without them, time is counted from the
    // full bar, not from the start of the screen.
    if (!isIBU && !isLoginSucc && !restarted_) {
        waitedFull_ += engine::Time::deltaTime();
        if (waitedFull_ < kSdkWait)
            return;
        timedOut_ = true;
        engine::Log::Warn("Loading: no login and no cash-reward answer from the SDK after {:.0f} s; going on",
                          kSdkWait);
    }
    released_ = true;
    // Set before activation is allowed, so that the flag is already in place when the game scene
    // comes up.
    App::ScreenFlags().ShowMapOnEnter = true;
    if (operation)
        operation->allowSceneActivation = true;
}

void UILoader::ShowBar() {
    if (engine::ui::Image* bar = BarImage(*this, uiBar))
        bar->SetFillAmount(curProgressValue / 100.0f);
}

void UILoader::OnBtnClick(engine::Node& trsTraget) {
    if (trsTraget.name() == "title")
        Service().ForceChannel(OverSeaSDK::E_ChannelId::ForceIdChannel);
}

// Every node id the component stores has to pass through the map, so a new NodeId field needs its
// own line here.
void UILoader::RemapRefs(const engine::NodeMap& map) {
    uiBar = map.Map(uiBar);
    title = map.Map(title);
}

// ---- UIAsyLoading ----

void UIAsyLoading::Start() {
    const std::string& name = App::ScreenFlags().LoadSceneName;
    operation = engine::SceneManager::LoadSceneAsync(name);
    if (operation) {
        operation->allowSceneActivation = false;
    } else {
        engine::Log::Error("AsyLoading: no scene \"{}\"; back to \"{}\"", name, ui::kGameScene);
        operation = engine::SceneManager::LoadSceneAsync(ui::kGameScene);
    }
    ShowBar();
}

void UIAsyLoading::Update() {
    if (released_ || !operation)
        return;
    // Hundredths, so that a hundred steps make exactly a full bar.
    if (shown_ < 90) {
        // Adding a half rounds to the nearest hundredth: a progress of 0.456 gives 46. The counter
        // then moves one step a frame towards that and does not overtake it.
        const int ready = static_cast<int>(operation->progress() * 100.0f + 0.5f);
        if (shown_ < ready)
            ++shown_;
    } else if (shown_ < 100) {
        // From 90 on the load's progress is not asked: ten more frames bring the counter to 100,
        // and the frame after that releases the scene.
        ++shown_;
    } else {
        released_ = true;
        operation->allowSceneActivation = true;
    }
    ShowBar();
}

void UIAsyLoading::ShowBar() {
    if (engine::ui::Image* bar = BarImage(*this, uiBar))
        bar->SetFillAmount(static_cast<float>(shown_) / 100.0f);
}

void UIAsyLoading::RemapRefs(const engine::NodeMap& map) {
    uiBar = map.Map(uiBar);
}
