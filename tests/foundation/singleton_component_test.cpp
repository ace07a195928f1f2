/*
 * Tests components reached through a static Instance, which makes a node named after the class on
 * first use. One kind outlives scene changes; the other goes away with its scene. Instance finds
 * the current World by itself, so the fixture creates one before each test and drops it
 * afterwards. Destroy and Load are requests that the next Step carries out, which is why the tests
 * step before looking at the result.
 */
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "foundation/utils/SingletonComponent.h"
#include "support/Frame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using testsupport::kFrame;

namespace {

class AudioManager : public QevUtils::SingletonComponent<AudioManager> {
public:
    int volume = 0;
};

class GameManager : public QevUtils::SceneSingletonComponent<GameManager> {};

class SelfAsking : public QevUtils::SingletonComponent<SelfAsking> {
public:
    void Awake() override { seen = Instance(); }
    // Starts as a non-null marker, so a null afterwards proves that Awake ran and was refused. The
    // marker must not be dereferenced.
    SelfAsking* seen = reinterpret_cast<SelfAsking*>(1);
};

class SingletonComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        world->scenes().Register("Game", [](engine::World& w) { w.CreateNode("board"); });
        world->scenes().Register("Editor", [](engine::World& w) { w.CreateNode("grid"); });
        world->scenes().LoadNow("Game");
    }
    void TearDown() override { world.reset(); }
    void ChangeScene(const char* name) {
        world->scenes().Load(name);
        world->Step(kFrame);
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(SingletonComponentTest, FirstInstanceMakesANamedObjectThatSurvivesSceneChanges) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->node()->name(), "[AudioManager]");
    EXPECT_EQ(world->FindNode("[AudioManager]"), audio->node());
    audio->volume = 7;
    ChangeScene("Editor");
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_EQ(AudioManager::Instance()->volume, 7);
    // The missing board proves that the old scene was really unloaded, so the survival of audio
    // means something.
    EXPECT_EQ(world->FindNode("board"), nullptr);
}

TEST_F(SingletonComponentTest, AfterItsObjectIsDestroyedTheNextInstanceIsNew) {
    AudioManager::Instance()->volume = 7;
    engine::Destroy(AudioManager::Instance()->node());
    world->Step(kFrame);
    EXPECT_FALSE(AudioManager::HasInstance());
    AudioManager* fresh = AudioManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->volume, 0);
    EXPECT_EQ(world->FindComponents<AudioManager>().size(), 1u);
}

TEST_F(SingletonComponentTest, AnotherCopyGoingAwayKeepsTheSlot) {
    AudioManager* audio = AudioManager::Instance();
    engine::Node* other = world->CreateNode("stray");
    other->AddComponent<AudioManager>();
    // The stray copy never held the slot, so its end must not empty it. Otherwise the next
    // Instance would make a second object beside audio.
    engine::Destroy(other);
    world->Step(kFrame);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(SingletonComponentTest, QuittingDestroysTheObject) {
    AudioManager* audio = AudioManager::Instance();
    audio->OnApplicationQuit(); // as the world tells every component at quit
    // Quitting only marks the node; Shutdown below completes the destruction and the slot becomes
    // empty.
    EXPECT_TRUE(audio->node()->destroyPending());
    world->Shutdown();
    EXPECT_FALSE(AudioManager::HasInstance());
}

TEST_F(SingletonComponentTest, SceneSingletonGoesWithItsScene) {
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->node()->name(), "[GameManager]");
    EXPECT_FALSE(world->IsPersistent(gm->node()));
    gm->OnApplicationQuit();
    // Unlike the persistent kind, a scene singleton does nothing at quit and leaves its removal to
    // the scene.
    EXPECT_FALSE(gm->node()->destroyPending());
    ChangeScene("Editor");
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_NE(GameManager::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, AskingForItselfWhileBeingMadeIsRefused) {
    testsupport::LogCapture log;
    SelfAsking* s = SelfAsking::Instance();
    ASSERT_NE(s, nullptr);
    // Awake runs while the outer Instance call is still making the object. The inner call gets
    // null instead of recursing, and the outer one still returns the single component.
    EXPECT_EQ(s->seen, nullptr);
    EXPECT_EQ(log.Count("[SelfAsking]: Instance asked for while it is being made"), 1);
    EXPECT_EQ(world->FindComponents<SelfAsking>().size(), 1u);
}

// Uses no fixture, so no World exists here and Instance logs and returns null.
TEST(SingletonComponentNoWorldTest, WithoutAWorldThereIsNoInstance) {
    testsupport::LogCapture log;
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("no scene world"));
}

} // namespace
