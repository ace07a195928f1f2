// The game's runner, headless, with the demo scene: start-up, frames, the demo's button and dialog driven
// through the UI layer by object name, the back key, screenshots, exit codes, preferences and language.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <random>

#include "app/AppRunner.h"
#include "app/DemoDialog.h"
#include "app/EngineDemoScene.h"
#include "components/UIPopAnimate.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "game/App.h"
#include "game/GameServices.h"
#include "i18n/I18N.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdlcommon/ImageCodec.h"
#include "platform/sdlcommon/PlatformEvent.h"
#include "platform/store/PlayerPrefsSetup.h"
#include "ui/GameScene.h"
#include "sdk/korvane/MainThreadQueue.h"
#include "ui/UIManager.h"

using namespace bubblebay;
using engine::Image;
using engine::Vec2;

namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder, so that saved preferences do not pass from one test to
// another. The helpers steer a running app by frames: input is scheduled for a frame number and
// takes effect only when the test runs that frame.
class AppRunnerTest : public ::testing::Test {
protected:
    AppRunnerTest() {
        std::random_device rd;
        // Only the path is made here, with a random number in the name; the folder itself is
        // created later, by what a test runs.
        dir_ = fs::temp_directory_path() / ("bb-app-" + std::to_string(rd()));
    }
    ~AppRunnerTest() override {
        std::error_code ec;
        // This overload reports a failed removal in ec, where the other one would throw out of a
        // destructor.
        fs::remove_all(dir_, ec);
    }

    AppOptions Options() const {
        AppOptions o;
        o.headless = true;
        o.dataDir = dir_.string();
        o.scene = kDemoScene;
        return o;
    }

    static void Frames(AppRunner& app, int n) {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }

    // The centre of a UI object's rectangle: canvas pixels are screen pixels.
    static Vec2 CentreOf(AppRunner& app, const char* name) {
        // ASSERT cannot be used in a function that returns a value, so a missing node is reported
        // here and then guarded again below.
        engine::Node* node = app.world().FindNode(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->GetComponent<engine::ui::RectTransform>()->WorldRect().Center() : Vec2{};
    }

    // A tap on the named object in the next frame, as the pointer would make it.
    static void TapOn(AppRunner& app, const char* name) {
        // The position is worked out now but the tap happens in the next frame, so the object
        // should not be moving when this is called.
        app.headless()->input().Tap(app.headless()->frame(), CentreOf(app, name));
    }

    static void PressKey(AppRunner& app, int32_t key) {
        using engine::sdl::PlatformEvent;
        using engine::sdl::PlatformEventType;
        // Down in the next frame and up in the one after: the caller has to run two frames before
        // the key is released.
        const int64_t f = app.headless()->frame();
        app.headless()->input().At(f, PlatformEvent::Key(PlatformEventType::KeyDown, key));
        app.headless()->input().At(f + 1, PlatformEvent::Key(PlatformEventType::KeyUp, key));
    }

    // The result is not checked for null, so the app must have been started with the demo scene.
    // The dialog is found even while it is inactive.
    static DemoDialog& Dialog(AppRunner& app) {
        engine::Node* node = app.world().FindNode(kDemoDialog);
        return *node->GetComponent<DemoDialog>();
    }

    // Frames until `done` holds; false when it does not within `limit` frames.
    template <class F> static bool FramesUntil(AppRunner& app, F done, int limit = 180) {
        // The condition is asked before each frame and once more at the end, so it must have no
        // side effects; when it already holds, no frame is run. The default limit of 180 frames is
        // three seconds at 60 per second.
        for (int i = 0; i < limit && !done(); ++i)
            app.Frame();
        return done();
    }

    // The share of pixels, from 0 to 1, whose first three bytes differ by more than 24 in sum; the
    // fourth byte is ignored. For example, (100, 100, 100) against (108, 108, 108) gives 24 and
    // counts as the same, while (109, 108, 108) gives 25 and counts as different. So a result of
    // 0.0 means alike within this tolerance, not equal byte for byte.
    static double DifferentPixelShare(const Image& a, const Image& b) {
        EXPECT_EQ(a.width(), b.width());
        EXPECT_EQ(a.height(), b.height());
        const auto pa = a.pixels(), pb = b.pixels();
        size_t differ = 0;
        // Steps by whole pixels and stays inside both buffers. With unequal sizes only the common
        // length is compared, though the share is still taken of all pixels of a.
        for (size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4) {
            const int d =
                std::abs(pa[i] - pb[i]) + std::abs(pa[i + 1] - pb[i + 1]) + std::abs(pa[i + 2] - pb[i + 2]);
            differ += d > 24 ? 1 : 0;
        }
        return pa.empty() ? 0.0 : static_cast<double>(differ) / static_cast<double>(pa.size() / 4);
    }

    fs::path dir_;
};

TEST_F(AppRunnerTest, PressingTheDemoButtonOpensThePopupDialog) {
    AppRunner app(Options());
    ASSERT_TRUE(app.Start());
    Frames(app, 30);
    EXPECT_FALSE(app.world().FindNode(kDemoDialog)->activeSelf());
    // The picture without the dialog, kept as the base for the pixel share at the end.
    const Image before = app.headless()->ReadPixels();

    TapOn(app, kDemoOpenButton);
    ASSERT_TRUE(FramesUntil(app, [&] { return Dialog(app).isFullyOpen(); }));
    // Popped in: the panel at its full size, the dialog fully opaque.
    engine::Node* dialog = app.world().FindNode(kDemoDialog);
    EXPECT_NEAR(dialog->FindRecursive("Panel")->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(dialog->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f, 1e-4f);

    const fs::path shot = dir_ / "dialog.png";
    ASSERT_TRUE(app.SaveScreenshot(shot.string()));
    ASSERT_TRUE(fs::exists(shot));
    // Read back from the file, so that the check covers the writing of the picture too.
    const Image png = engine::sdl::ImageCodec::LoadFile(shot.string());
    ASSERT_EQ(png.width(), 540);
    ASSERT_EQ(png.height(), 960);
    // The dialog and its backdrop cover most of the screen.
    EXPECT_GT(DifferentPixelShare(before, png), 0.5);
}

TEST_F(AppRunnerTest, TheCloseButtonPopsTheDialogOutAndHidesIt) {
    AppRunner app(Options());
    ASSERT_TRUE(app.Start());
    Frames(app, 2);
    TapOn(app, kDemoOpenButton);
    ASSERT_TRUE(FramesUntil(app, [&] { return Dialog(app).isFullyOpen(); }));

    TapOn(app, kDemoCloseButton);
    Frames(app, 3);
    // Closing has two stages: isOpen turns false when it begins, but the node stays active until
    // the animation ends. That is why the wait below looks at activeSelf.
    EXPECT_FALSE(Dialog(app).isOpen());
    EXPECT_TRUE(app.world().FindNode(kDemoDialog)->activeSelf()) << "still popping out";
    ASSERT_TRUE(FramesUntil(app, [&] { return !app.world().FindNode(kDemoDialog)->activeSelf(); }));

    // The button opens it again.
    TapOn(app, kDemoOpenButton);
    EXPECT_TRUE(FramesUntil(app, [&] { return Dialog(app).isFullyOpen(); }));
}

TEST_F(AppRunnerTest, TheBackKeyClosesTheDialogFirstAndThenQuits) {
    AppRunner app(Options());
    ASSERT_TRUE(app.Start());
    Frames(app, 2);
    TapOn(app, kDemoOpenButton);
    ASSERT_TRUE(FramesUntil(app, [&] { return Dialog(app).isFullyOpen(); }));

    PressKey(app, SDLK_ESCAPE);
    Frames(app, 2);
    EXPECT_FALSE(Dialog(app).isOpen());
    EXPECT_FALSE(app.finished());
    // The dialog has to be gone before the second press, so that this press meets no dialog that
    // could take it.
    ASSERT_TRUE(FramesUntil(app, [&] { return !app.world().FindNode(kDemoDialog)->activeSelf(); }));

    PressKey(app, SDLK_ESCAPE);
    // One frame delivers only the key-down, and that must be enough to quit.
    Frames(app, 1);
    EXPECT_TRUE(app.world().quitRequested());
    EXPECT_TRUE(app.finished());
}

TEST_F(AppRunnerTest, HeadlessRunsOpenTheDemoDialogAfterTheGivenDelay) {
    AppOptions o = Options();
    // Set by hand because Options() does not go through ParseAppArgs, which is where a headless
    // run gets its one-second default.
    o.demoOpenDialogAfter = 1.0f;
    AppRunner app(o);
    ASSERT_TRUE(app.Start());
    // At 60 frames per second, 54 frames are 0.9 seconds and the 64 reached below are about 1.07,
    // so the delay of one second ends between the two checks.
    Frames(app, 54);
    EXPECT_FALSE(Dialog(app).isOpen());
    Frames(app, 10);
    EXPECT_TRUE(Dialog(app).isOpen());
}

TEST_F(AppRunnerTest, RunStopsAtTheFrameLimitAndSavesTheLastFrame) {
    AppOptions o = Options();
    o.frames = 12;
    o.screenshot = (dir_ / "last.png").string();
    AppRunner app(o);
    // Run does the start, the frames and the saving itself, so Start is not called here. The
    // surface can still be read afterwards, which the comparison below relies on.
    EXPECT_EQ(app.Run(), kExitOk);
    EXPECT_EQ(app.frame(), 12);
    EXPECT_GT(app.startupSeconds(), 0.0);
    const Image png = engine::sdl::ImageCodec::LoadFile(o.screenshot);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(DifferentPixelShare(png, app.headless()->ReadPixels()), 0.0);
    // The status line counts the frames at a steady 60 per second.
    const std::string status = app.world().FindNode(kDemoStatus)->GetComponent<engine::ui::Text>()->text;
    EXPECT_NE(status.find("Frame 12"), std::string::npos) << status;
    EXPECT_NE(status.find("60 FPS"), std::string::npos) << status;
}

TEST_F(AppRunnerTest, TheSameRunDrawsTheSamePixels) {
    AppOptions o = Options();
    // Half a second is about frame 30 of the 50, so the compared pictures include the opening of
    // the dialog and not just the still scene.
    o.demoOpenDialogAfter = 0.5f;
    Image first;
    for (int run = 0; run < 2; ++run) {
        AppRunner app(o);
        ASSERT_TRUE(app.Start());
        Frames(app, 50);
        const Image pixels = app.headless()->ReadPixels();
        if (run == 0)
            first = pixels;
        else
            EXPECT_EQ(DifferentPixelShare(first, pixels), 0.0);
    }
}

// The game scene draws its boards and looks from the random generators: with a seed, two runs of a
// level with many random cells match pixel for pixel (each run from the same saved progress).
TEST_F(AppRunnerTest, TheSameSeedPlaysTheSameGame) {
    Image first;
    for (int run = 0; run < 2; ++run) {
        AppOptions o = Options();
        o.scene = "Game";
        o.seed = 7;
        // A folder for each pass, run0 and run1, so that progress saved by the first game cannot
        // change the second.
        o.dataDir = (fs::path(*o.dataDir) / ("run" + std::to_string(run))).string();
        {
            // Writes the saved progress before the runner exists. The order matters: Save comes
            // while the store is installed, and the store is detached before this block ends and
            // the local object goes away, leaving the runner to install its own.
            const auto store = platform::InstallPlayerPrefs(*o.dataDir);
            engine::PlayerPrefs::SetString("GAMEDataSave", R"({"lv":40,"isFirstGame":false})");
            engine::PlayerPrefs::Save();
            engine::PlayerPrefs::SetStore(nullptr);
        }
        AppRunner app(o);
        ASSERT_TRUE(app.Start());
        Frames(app, 90);
        const Image pixels = app.headless()->ReadPixels();
        if (run == 0)
            first = pixels;
        else
            EXPECT_EQ(DifferentPixelShare(first, pixels), 0.0);
    }
}

TEST_F(AppRunnerTest, FailuresEndWithTheirExitCodes) {
    {
        AppOptions unknownScene = Options();
        unknownScene.scene = "NoSuchScene";
        AppRunner app(unknownScene);
        // A wrong scene name counts as bad usage, with a code of its own, unlike the failed
        // picture below.
        EXPECT_EQ(app.Run(), kExitBadUsage);
        app.Frame(); // nothing runs after a failed start
        EXPECT_EQ(app.frame(), 0);
    }
    {
        AppOptions badShot = Options();
        badShot.frames = 2;
        // The parent folder does not exist, so the picture cannot be written. Both frames run
        // before that, hence a frame count of 2 together with a failure code.
        badShot.screenshot = (dir_ / "no-such-folder" / "x.png").string();
        AppRunner app(badShot);
        EXPECT_EQ(app.Run(), kExitFailure);
        EXPECT_EQ(app.frame(), 2);
    }
}

TEST_F(AppRunnerTest, PreferencesAreKeptInTheDataFolder) {
    {
        AppRunner app(Options());
        ASSERT_TRUE(app.Start());
        // No Save call follows: the value must be in the file once the runner is gone, which the
        // second runner proves by reading it.
        engine::PlayerPrefs::SetInt("app_test_value", 41);
    }
    EXPECT_TRUE(fs::exists(dir_ / "prefs.db"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("app_test_value", -1), -1)
        << "the file store is closed after the run";
    AppRunner again(Options());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("app_test_value", -1), 41);
}

TEST_F(AppRunnerTest, TheLanguageFlagLeadsTheDeviceLanguagesForTheRun) {
    AppOptions o = Options();
    o.lang = "zh-TW";
    {
        // The block ends the run, so that the device languages can be looked at again after the
        // runner is gone.
        AppRunner app(o);
        ASSERT_TRUE(app.Start());
        const auto locales = engine::Device::Get().PreferredLocales();
        ASSERT_FALSE(locales.empty());
        EXPECT_EQ(locales.front(), "zh-TW");
        Frames(app, 1);
        const std::string status = app.world().FindNode(kDemoStatus)->GetComponent<engine::ui::Text>()->text;
        EXPECT_NE(status.find("zh-TW"), std::string::npos) << status;
    }
    const auto after = engine::Device::Get().PreferredLocales();
    // A machine may report no languages, so front() is reached only for a list that is not empty.
    EXPECT_TRUE(after.empty() || after.front() != "zh-TW");
}

TEST_F(AppRunnerTest, TheLanguageFlagPicksTheGameLanguageOverTheSavedOneForThatRunOnly) {
    using QevUtils::I18n::I18N;
    using QevUtils::I18n::LanguageCode;
    // The language is held by one instance for the whole process, so it is reset before, between
    // and after the runs; otherwise one run's choice would carry over to the next.
    I18N::Reset();
    AppOptions o = Options();
    // A game code has to become a tag here, as the option is filled in directly. The dereference
    // relies on AR being a known code.
    o.lang = *NormalizeLanguageTag("AR");
    o.scene = ui::kGameScene;
    {
        AppRunner app(o);
        ASSERT_TRUE(app.Start());
        Frames(app, 1);
        // Saved in the middle of the Arabic run: the language in use must not change now, but the
        // next run, which has no flag, must start in French.
        engine::PlayerPrefs::SetString(I18N::kPrefKey, "FR");
        EXPECT_EQ(I18N::I().gameLang(), LanguageCode::AR);
        EXPECT_EQ(App::Services().Localize("btn_ok"), "حسنًا");
    }
    I18N::Reset();
    AppRunner again(Options());
    ASSERT_TRUE(again.Start());
    EXPECT_EQ(I18N::I().gameLang(), LanguageCode::FR) << "the saved choice is back without the flag";
    I18N::Reset();
}

// The game's shutdown leaves the process as it started: no text measurer over the gone surface, no game
// managers, no window manager, nothing queued for the SDK; a runner made next starts clean.
TEST_F(AppRunnerTest, AGameRunLeavesTheProcessAsItStarted) {
    {
        AppOptions o = Options();
        o.scene = ui::kGameScene;
        AppRunner app(o);
        ASSERT_TRUE(app.Start());
        Frames(app, 3);
        ASSERT_TRUE(App::isInit());
        ASSERT_NE(UIManager::Instance(), nullptr);
        // Queued after the last frame, so no further frame can run it and the shutdown has to
        // empty the queue.
        Korvane::MainThreadQueue::Instance().Post([] {});
    }
    // The pointer form of dynamic_cast gives null for any other type, so this tells which measurer
    // is installed.
    EXPECT_NE(dynamic_cast<engine::ui::MonospaceTextMeasurer*>(&engine::ui::TextMeasurer::Get()), nullptr);
    EXPECT_FALSE(App::isInit());
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(Korvane::MainThreadQueue::Instance().Pending(), 0u);
}

TEST_F(AppRunnerTest, MainThreadActionsRunOncePerFrame) {
    AppRunner app(Options());
    int calls = 0;
    app.SetMainThreadActions([&] { ++calls; });
    ASSERT_TRUE(app.Start());
    Frames(app, 5);
    // Exactly five also means that Start does not run the actions itself.
    EXPECT_EQ(calls, 5);
}

} // namespace
