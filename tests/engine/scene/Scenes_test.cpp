/*
 * Checks when a scene switch takes effect and what survives it. Scenes are builder functions
 * registered by name, and a load request made during a frame or from inside a builder is only
 * carried out at the end of a frame. `LoadNow` outside a frame switches at once. The shared `log`
 * shows which components were destroyed, updated or woken around the switch.
 */
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTestProbe.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace scenetest;

namespace {
struct ScenesTest : ::testing::Test {
    Log log; // outlives the world: its destructor still logs hooks
    World world;
    void SetUp() override {
        // The builders capture `this`, so they may only run while this fixture lives. `SetUp`
        // registers them again for each test, with the current fixture's `log`.
        SceneManager::Register(
            "Loading", [this](World& w) { w.CreateNode("loader")->AddComponent<Probe>(&log, "loader"); });
        SceneManager::Register("Game", [this](World& w) {
            Node* root = w.CreateNode("game");
            root->AddChild("board")->AddComponent<Probe>(&log, "board");
        });
    }
};

TEST_F(ScenesTest, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsPersistentRoots) {
    ASSERT_TRUE(world.scenes().LoadNow("Loading"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    Node* keep = world.CreateNode("[AudioManager]");
    keep->AddComponent<Probe>(&log, "audio");
    // Marks the root as persistent, so the switch to "Game" must leave it alone.
    world.DontDestroyOnLoad(keep);
    log.clear();

    EXPECT_TRUE(SceneManager::LoadScene("Game"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading"); // not before the end of the frame
    // One step covers the whole sequence: "loader" and "audio" update, then "loader" is destroyed
    // and "board" is built and woken, too late for an update of its own.
    world.Step(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(world.FindNode("loader"), nullptr);
    EXPECT_NE(world.FindNode("game/board"), nullptr);
    // Compares pointers, so a node rebuilt under the same name would not pass.
    EXPECT_EQ(world.FindNode("[AudioManager]"), keep);
    EXPECT_EQ(Only(log, "OnDestroy"), (Log{"loader:OnDestroy"}));
    // The old scene's components still updated in that frame, the new ones start next frame.
    EXPECT_EQ(Only(log, "Update"), (Log{"loader:Update", "audio:Update"}));
    EXPECT_EQ(Only(log, "Awake"), (Log{"board:Awake"}));
}

TEST_F(ScenesTest, UnknownScenesAreRefused) {
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    // A step after the refusals shows that nothing was queued: the active name is still empty.
    world.Step(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

TEST_F(ScenesTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.scenes().LoadNow("Loading");
    // The load is spread over 3 frames that together reach 0.9, so the first step gives 0.9 / 3 =
    // 0.3 and the third 0.9. The last 0.1 belongs to the activation.
    world.scenes().SetAsyncLoadFrames(3);
    auto op = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        world.Step(kFrame);
        progress.push_back(op->progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-6f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-6f);
    EXPECT_NEAR(progress[5], 0.9f, 1e-6f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    // Permission alone changes nothing yet. The next step does the switch and moves progress from
    // 0.9 to 1.
    op->allowSceneActivation = true;
    world.Step(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Game");
    EXPECT_EQ(world.FindNode("loader"), nullptr);
}

TEST_F(ScenesTest, AllowedAsyncLoadActivatesOnceLoaded) {
    // With 2 load frames and activation allowed by default, the switch happens in the second step
    // itself, without an extra frame.
    world.scenes().SetAsyncLoadFrames(2);
    auto op = SceneManager::LoadSceneAsync("Game");
    world.Step(kFrame);
    EXPECT_FALSE(op->isDone());
    world.Step(kFrame);
    EXPECT_TRUE(op->isDone());
}

TEST_F(ScenesTest, LoadedListenersHearTheNameAfterTheBuild) {
    std::vector<std::string> heard;
    // The listener looks up "game" when it is called, so "+built" appears only if the builder has
    // already run. It is removed before the second load, which leaves one entry.
    int id = world.scenes().AddLoadedListener(
        [&](const std::string& name) { heard.push_back(name + (world.FindNode("game") ? "+built" : "")); });
    world.scenes().LoadNow("Game");
    world.scenes().RemoveLoadedListener(id);
    world.scenes().LoadNow("Loading");
    EXPECT_EQ(heard, std::vector<std::string>{"Game+built"});
}

TEST_F(ScenesTest, LoadNowInsideAFrameDefersToTheFrameEnd) {
    world.AddSystem("loader", [&](float) {
        // True means that the request was accepted. The active name is still empty here, because
        // replacing the nodes is put off while a frame is running.
        EXPECT_TRUE(world.scenes().LoadNow("Game"));
        EXPECT_EQ(world.scenes().activeName(), "");
    });
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeName(), "Game");
}

TEST_F(ScenesTest, LoadNowFromASceneBuilderDefersToTheNextFrameEnd) {
    SceneManager::Register("Boot", [](World& w) {
        w.CreateNode("boot");
        EXPECT_TRUE(w.scenes().LoadNow("Game"));
    });
    // The builder of "Boot" asks for "Game" while "Boot" is being built. "Boot" is finished and
    // becomes active first, and the nested request waits for the next step.
    world.scenes().LoadNow("Boot");
    EXPECT_EQ(world.scenes().activeName(), "Boot");
    EXPECT_NE(world.FindNode("boot"), nullptr);
    world.Step(kFrame);
    EXPECT_EQ(world.scenes().activeName(), "Game");
    EXPECT_EQ(world.FindNode("boot"), nullptr);
}

} // namespace
