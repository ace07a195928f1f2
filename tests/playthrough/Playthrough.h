#pragma once
// The game started as `bubblebay` starts it (the same launch code, the SDK stand-in with its default
// settings, the real assets), headless with fixed 1/60 s frames, played through the pointer as a player
// would: taps on what is shown, drags to aim. Checks read what a player sees (windows and texts shown,
// the ball counter) and keeps (the saved record). The game state is read only to choose where to aim,
// as a player looks at the board.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameLaunch.h"
#include "board/BoardGrid.h"
#include "board/BoardManager.h"
#include "board/Chess.h"
#include "board/NodeRecordCtrl.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pressable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"
#include "game/App.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/store/PlayerPrefsSetup.h"

namespace playthrough {

namespace fs = std::filesystem;

// A data folder of the test's own, removed at the end.
class DataFolder {
public:
    DataFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("bb-play-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A returning player: writes the saved player record into the data folder before the game starts.
inline void SeedSave(const DataFolder& data, const nlohmann::json& record) {
    auto store = platform::InstallPlayerPrefs(data.path());
    engine::PlayerPrefs::SetString("GAMEDataSave", record.dump());
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::SetStore(nullptr);
}

class Game {
public:
    // `flags` are added to "--headless --data-dir DIR --seed 1": what a player's command line would add.
    Game(const DataFolder& data, std::vector<std::string> flags = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", data.path().string(), "--seed", "1"};
        // A small phone's screen unless the case asks for another: the same game, fewer pixels to draw.
        if (std::find(flags.begin(), flags.end(), "--size") == flags.end())
            args.insert(args.end(), {"--size", "360x640"});
        args.insert(args.end(), flags.begin(), flags.end());
        bubblebay::LaunchArgs parsed = bubblebay::ParseLaunchArgs(args);
        ok_ = parsed.ok();
        launch_ = std::make_unique<bubblebay::GameLaunch>(std::move(parsed));
        ok_ = ok_ && launch_->Start();
    }
    ~Game() {
        engine::Input::Reset();
        launch_.reset();
    }

    bool ok() const { return ok_; }
    bubblebay::GameLaunch& launch() { return *launch_; }
    engine::World& world() { return launch_->runner().world(); }
    bool finished() { return launch_->runner().finished(); }

    void Frames(int n) {
        for (int i = 0; i < n && !finished(); ++i)
            launch_->Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    // Frames until `done` holds, for at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, float seconds = 10) {
        for (int i = 0; i < seconds * 60 && !done() && !finished(); ++i)
            launch_->Frame();
        return done();
    }

    // --- what the player sees
    // A button of that name that is shown (active with all its parents).
    engine::Node* Button(std::string_view name) {
        engine::ui::LayoutUi(world());
        if (Shows("[Blocker]")) // touches are locked while a dialog moves
            return nullptr;
        for (engine::Node* r : world().Roots()) {
            if (engine::Node* n = FindShown(*r, name, true))
                return n;
        }
        return nullptr;
    }
    bool Shows(std::string_view name) {
        for (engine::Node* r : world().Roots()) {
            if (FindShown(*r, name, false))
                return true;
        }
        return false;
    }
    // Every text drawn on screen now.
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (engine::ui::Text* t : world().FindComponents<engine::ui::Text>(false)) {
            if (t->node()->activeInHierarchy() && !t->text.empty())
                out.push_back(t->text);
        }
        return out;
    }
    // Floating texts (the ball and score texts, the messages) drawn past the screen's left or right edge.
    int FloatingTextsOffScreen() {
        int n = 0;
        for (const char* root : {"ZeroRoot_ballStr", "ZeroRoot"}) {
            engine::Node* r = world().FindNode(root);
            if (!r || !r->activeInHierarchy())
                continue;
            for (engine::ui::Text* t : r->GetComponentsInChildren<engine::ui::Text>(false)) {
                auto* rt = t->node()->GetComponent<engine::ui::RectTransform>();
                if (!rt || t->text.empty())
                    continue;
                const float w = t->preferredWidth();
                const float cx = rt->WorldRect().Center().x;
                if (cx - w / 2 < -1 || cx + w / 2 > static_cast<float>(engine::Screen::width()) + 1)
                    ++n;
            }
        }
        return n;
    }
    bool ShowsText(std::string_view part) {
        const auto texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
    // The ball counter on the in-game screen, as a number (nothing when it is not shown).
    std::optional<int> BallCounter() {
        engine::Node* n = nullptr;
        for (engine::Node* r : world().Roots()) {
            if ((n = FindShown(*r, "BallNumText", false)))
                break;
        }
        auto* t = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        if (!t || t->text.empty())
            return std::nullopt;
        return std::atoi(t->text.c_str());
    }

    // The colour of an output pixel of the last frame drawn (headless: every frame is drawn).
    engine::Color PixelAt(int x, int y) {
        engine::headless::HeadlessPlatform* p = launch_->runner().headless();
        if (!p)
            return {};
        const engine::Image img = p->ReadPixels();
        return img.GetPixel(std::clamp(x, 0, img.width() - 1), std::clamp(y, 0, img.height() - 1));
    }

    // --- what the player does
    // Taps the middle of a shown button; false when there is none of that name.
    bool Press(std::string_view name) {
        engine::Node* n = Button(name);
        if (!n)
            return false;
        TapAt(n->GetComponent<engine::ui::RectTransform>()->WorldRect().Center());
        return true;
    }
    void TapAt(engine::Vec2 screen) {
        engine::Input::ScriptTap(screen);
        Frames(3);
    }
    void PressKey(engine::Key key) {
        engine::Input::ScriptKeyPress(key);
        Frames(3);
    }
    // Touches at `screen`, holds a few frames so the aim line shows, and lets go: the ball flies there.
    void AimAndShoot(engine::Vec2 screen) {
        engine::Input::ScriptPointer(0, engine::PointerEvent::Down, screen);
        engine::Input::ScriptPointer(2, engine::PointerEvent::Move, screen + engine::Vec2{1, 1});
        Frames(6);
        engine::Input::ScriptPointer(0, engine::PointerEvent::Up, screen + engine::Vec2{1, 1});
        Frames(1);
    }
    engine::Vec2 ScreenOf(engine::Vec3 worldPos) {
        return launch_->runner().camera().WorldToScreenPoint(worldPos).xy();
    }
    // The launcher is ready for a shot.
    static bool CanShoot() { return GameManager::Instance() && GameManager::Instance()->CanOperate(); }
    // Aims as a simple player does: at the lowest ball of the launcher's colour in view (else the lowest
    // ball), and waits until the shot has settled. False when there is nothing to shoot at.
    bool PlayShot() { return Shoot(true); }
    // The same, waiting for the shot to settle only until `shown` holds as well (a dialog the case
    // looks at from the moment it opens).
    bool PlayShotUntil(const std::function<bool()>& shown) { return Shoot(true, shown); }
    // Aims as a careless player does: at the lowest ball of another colour.
    bool WasteShot() { return Shoot(false); }
    // Careless shots until the refill offer (or another end) shows.
    bool WasteUntilTheRefillOffer(int maxShots = 40) {
        for (int i = 0; i < maxShots && !Shows("UIGameAddBall"); ++i) {
            if (Shows("UIGameWin") || Shows("UIGameFail"))
                return false;
            WasteShot();
        }
        return Until([this] { return Button("advBtn") != nullptr; }, 3);
    }
    bool AtAnEnd() { return CanShoot() || Shows("UIGameWin") || Shows("UIGameFail") || Shows("UIGameAddBall"); }

    // Writes a settings file for the SDK stand-in into `data`: the default one with `changes` merged in.
    static std::string StandInSettings(const DataFolder& data, const nlohmann::json& changes, bool cash = true) {
        std::ifstream in(std::string(BB_ASSETS_DIR) + (cash ? "/sdk/standin-cash-on.json" : "/sdk/standin-cash-off.json"));
        nlohmann::json settings = nlohmann::json::parse(in);
        settings.merge_patch(changes);
        const fs::path file = data.path() / "standin.json";
        std::ofstream(file) << settings.dump(2);
        return file.string();
    }

private:
    bool Shoot(bool matching, const std::function<bool()>& shown = nullptr) {
        BoardManager* board = BoardManager::Instance();
        if (!board || !board->ballNow() || !CanShoot())
            return false;
        const BallColor mine = board->ballNow()->color();
        std::optional<engine::Vec3> best, lowest;
        for (int cell : board->GetInViewBallKeyList()) {
            const Chess* ball = board->chessDic().Get(cell);
            const engine::Vec3 at = board->CellCentre(cell);
            if (!lowest || at.y < lowest->y)
                lowest = at;
            if (ball && (ball->color() == mine) == matching && (!best || at.y < best->y))
                best = at;
        }
        if (!lowest)
            return false;
        AimAndShoot(ScreenOf(best ? *best : *lowest));
        Until([] { return !CanShoot(); }, 1);
        return Until([&] { return AtAnEnd() || (shown && shown()); }, 15);
    }

public:

    // --- what the player keeps
    static nlohmann::json SavedRecord() {
        const std::string text = engine::PlayerPrefs::GetString("GAMEDataSave", "");
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text, nullptr, false);
    }
    static int SavedLevel() {
        const auto rec = SavedRecord();
        return rec.is_object() && rec.contains("lv") && rec["lv"].is_number_integer() ? rec["lv"].get<int>() : -1;
    }

    // From the start of the game into the level: the loading screen, then the map's play button.
    bool PlayFromTheMap() {
        if (!Until([this] { return Button("gameBtn") != nullptr || CanShoot(); }, kLoadingSeconds))
            return false;
        if (!CanShoot()) {
            Seconds(0.5f); // a player's look at the map (it takes taps once it has come in)
            Press("gameBtn");
        }
        return Until(CanShoot, 5);
    }
    // The loading screen's bar and its wait for the SDK, at most.
    static constexpr float kLoadingSeconds = 20;

    // Closes the welcome gift the way a player does: waits for its close button and taps it.
    bool DismissWelcomeGift() {
        if (!Until([this] { return Shows("UINewHandGift"); }, kLoadingSeconds))
            return false;
        if (!Until([this] { return Button("closeBtn") != nullptr; }, 6))
            return false;
        Press("closeBtn");
        return Until([this] { return !Shows("UINewHandGift"); }, 2);
    }

private:
    // A button a player can see and press: interactable, on the screen, not faded out.
    static bool Pressable(engine::Node& n) {
        auto* p = n.GetComponent<engine::ui::Pressable>();
        if (!p || !p->IsInteractable())
            return false;
        auto* rt = n.GetComponent<engine::ui::RectTransform>();
        const engine::Vec2 c = rt ? rt->WorldRect().Center() : engine::Vec2{-1, -1};
        if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(engine::Screen::width()) ||
            c.y > static_cast<float>(engine::Screen::height()))
            return false;
        float alpha = 1;
        for (engine::Node* at = &n; at; at = at->parent()) {
            if (auto* g = at->GetComponent<engine::ui::CanvasGroup>())
                alpha *= g->alpha;
        }
        return alpha > 0.5f;
    }
    static engine::Node* FindShown(engine::Node& n, std::string_view name, bool pressable) {
        if (!n.activeInHierarchy())
            return nullptr;
        if (n.name() == name && (!pressable || Pressable(n)))
            return &n;
        for (int i = 0; i < n.childCount(); ++i) {
            if (engine::Node* hit = FindShown(*n.child(i), name, pressable))
                return hit;
        }
        return nullptr;
    }

    bool ok_ = false;
    std::unique_ptr<bubblebay::GameLaunch> launch_;
};

} // namespace playthrough
