// Platform events reaching the engine: Input for pointer, keys and text; the World for focus and quit.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "platform/sdlcommon/EngineInputSink.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// Writes into a vector the test owns. The pointer must be set before the first focus event, since
// the callback dereferences it without a null test.
class FocusProbe : public ComponentT<FocusProbe> {
public:
    std::vector<bool>* seen = nullptr;
    void OnApplicationFocus(bool focused) override { seen->push_back(focused); }
};

class SdlInputSink : public ::testing::Test {
protected:
    // Input is reached through static calls, so its state outlives a test; resetting before and
    // after keeps held keys or pointers from leaking into the next one.
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
    EngineInputSink sink;
};

TEST_F(SdlInputSink, PrimaryPointerDrivesInputOthersAreIgnored) {
    sink.OnEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, {100, 200}));
    // The last argument marks a second pointer. It comes after the primary one, so if it were let
    // through the position below would be {900, 900}.
    sink.OnEvent(PlatformEvent::Pointer(PlatformEventType::PointerDown, {900, 900}, 1));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200}));
    sink.OnEvent(PlatformEvent::Pointer(PlatformEventType::PointerMove, {110, 210}));
    // The move and the release arrive before one BeginFrame: the later event's position wins,
    // {120, 220} over {110, 210}.
    sink.OnEvent(PlatformEvent::Pointer(PlatformEventType::PointerUp, {120, 220}));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{120, 220}));
}

TEST_F(SdlInputSink, KeysMapByNameAndRepeatsAreNotNewPresses) {
    sink.OnEvent(PlatformEvent::Key(PlatformEventType::KeyDown, SDLK_f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    PlatformEvent repeat = PlatformEvent::Key(PlatformEventType::KeyDown, SDLK_f);
    // The flag alone sets this event apart from a first press: the key stays held, so GetKey is
    // true while GetKeyDown is false.
    repeat.repeat = true;
    sink.OnEvent(repeat);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    sink.OnEvent(PlatformEvent::Key(PlatformEventType::KeyUp, SDLK_f));
    sink.OnEvent(PlatformEvent::Text("é中"));
    PlatformEvent wheel = PlatformEvent::Of(PlatformEventType::Scroll);
    // A scroll event carries its wheel delta in the position field, and it comes back as
    // ScrollDelta.
    wheel.position = {0, 2};
    sink.OnEvent(wheel);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_EQ(Input::TextInput(), "é中");
    EXPECT_EQ(Input::ScrollDelta(), (Vec2{0, 2}));
}

struct KeyCase {
    int32_t sdl;
    Key key;
};

TEST(SdlKeyMap, GameKeysAllHaveNames) {
    // Both Enter keys map to one Key, and a key without a name of its own here, such as Caps Lock,
    // gives None.
    const KeyCase cases[] = {{SDLK_SPACE, Key::Space},   {SDLK_a, Key::A},
                             {SDLK_z, Key::Z},           {SDLK_0, Key::Num0},
                             {SDLK_9, Key::Num9},        {SDLK_F1, Key::F1},
                             {SDLK_F12, Key::F12},       {SDLK_F15, Key::F15},
                             {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                             {SDLK_ESCAPE, Key::Escape}, {SDLK_BACKSPACE, Key::Backspace},
                             {SDLK_LEFT, Key::Left},     {SDLK_RCTRL, Key::RightControl},
                             {SDLK_CAPSLOCK, Key::None}};
    for (const KeyCase& c : cases)
        EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlInputSink, FocusAndQuitReachTheWorld) {
    // The sink was built before this world and is never handed it, so it has to find the world
    // when an event arrives.
    World world;
    std::vector<bool> seen;
    world.CreateNode("probe")->AddComponent<FocusProbe>().seen = &seen;
    world.Step(1.0f / 60);
    sink.OnEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    sink.OnEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(world.quitRequested());
    sink.OnEvent(PlatformEvent::Of(PlatformEventType::Quit));
    EXPECT_TRUE(world.quitRequested());
}

} // namespace
