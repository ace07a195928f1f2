/*
 * Tests the static Input state, which changes only when BeginFrame runs. Platform callbacks such
 * as OnPointer and OnKey queue events, and the next BeginFrame applies them, working out what is
 * held and which down and up edges belong to that frame. Scripted events wait for their own frame
 * number and are applied ahead of the platform events of that frame. Text and scroll are gathered
 * over a frame and cleared at the next one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"

using namespace engine;

class InputTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so it is reset on both sides: no held key or queued
    // event comes in from another test or leaks out to the next.
    void SetUp() override { engine::ProcessState::ResetAll(); }
    void TearDown() override { engine::ProcessState::ResetAll(); }
};

TEST_F(InputTest, PointerEdgesLastExactlyOneFrame) {
    Input::OnPointer(PointerEvent::Down, {10, 20});
    EXPECT_FALSE(Input::GetPointerDown()); // events apply at the start of the next frame
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    Input::OnPointer(PointerEvent::Move, {15, 25});
    Input::OnPointer(PointerEvent::Up, {16, 26});
    // Move and Up arrive in the same frame; the position ends at the last event, (16, 26).
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vec2(16, 26));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothEdges) {
    Input::OnPointer(PointerEvent::Down, {1, 1});
    Input::OnPointer(PointerEvent::Up, {2, 2});
    Input::OnKey(Key::Space, true);
    Input::OnKey(Key::Space, false);
    // Comparing only the held state before and after the frame would miss this press, since both
    // are up. The edges have to be recorded event by event.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, RepeatedDownsAndStrayUpsMakeNoEdges) {
    Input::OnKey(Key::A, true);
    Input::BeginFrame();
    Input::OnKey(Key::A, true);                 // key repeat
    Input::OnKey(Key::B, false);                // never pressed
    Input::OnPointer(PointerEvent::Up, {3, 3}); // not held
    // An edge needs a real change: A is already held, and B and the pointer are already up. The
    // stray Up still moves the pointer to (3, 3).
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKeyUp(Key::B));
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(3, 3));
}

TEST_F(InputTest, TextAndScrollAreCollectedPerFrame) {
    Input::OnText("a");
    Input::OnText("\xE4\xBD\xA0"); // one CJK character in UTF-8
    Input::OnScroll({0, 1});
    Input::OnScroll({0, 2});
    // Text is joined in arrival order, and scroll amounts are added up: 1 + 2 = 3.
    Input::BeginFrame();
    EXPECT_EQ(Input::TextInput(), "a\xE4\xBD\xA0");
    EXPECT_EQ(Input::ScrollDelta(), Vec2(0, 3));
    Input::BeginFrame();
    EXPECT_TRUE(Input::TextInput().empty());
    EXPECT_EQ(Input::ScrollDelta(), Vec2(0, 0));
}

TEST_F(InputTest, ScriptedEventsApplyInTheirFrames) {
    // The number is the frame of the press, counted from 0 at the first BeginFrame after the
    // reset; the release follows one frame later. The tap is down in frame 1 and up in frame 2,
    // the key down in frame 0 and up in frame 1.
    Input::ScriptTap({100, 200}, 1);
    Input::ScriptKeyPress(Key::F, 0);
    EXPECT_TRUE(Input::HasScriptedEvents());
    Input::BeginFrame(); // frame 0
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_FALSE(Input::GetPointerDown());
    Input::BeginFrame(); // frame 1
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(100, 200));
    Input::BeginFrame(); // frame 2
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::HasScriptedEvents());
}

TEST_F(InputTest, ScriptedDragMovesInEvenSteps) {
    // A drag takes one frame for the press, one for each step and one for the release, six in all
    // here. Each step adds a quarter of the way, (10, 5), and the last lands exactly on the end
    // point.
    Input::ScriptDrag({0, 0}, {40, 20}, 4);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    std::vector<Vec2> seen;
    for (int i = 0; i < 4; ++i) {
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetPointer());
        seen.push_back(Input::PointerPosition());
    }
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 5}, {20, 10}, {30, 15}, {40, 20}}));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputTest, ScriptedEventsComeBeforePlatformEventsOfTheSameFrame) {
    Input::ScriptPointer(0, PointerEvent::Down, {1, 1});
    Input::OnPointer(PointerEvent::Move, {9, 9});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    // The platform move is applied after the scripted press, so its position is the one that
    // stays. In the other order the pointer would end at (1, 1).
    EXPECT_EQ(Input::PointerPosition(), Vec2(9, 9));
}

TEST_F(InputTest, UiHitTestAnswersAtThePointer) {
    EXPECT_FALSE(Input::IsPointerOverUI()); // no UI installed
    Input::SetUiHitTest([](Vec2 p) { return p.y > 100; });
    Input::OnPointer(PointerEvent::Move, {5, 150});
    Input::BeginFrame();
    EXPECT_TRUE(Input::IsPointerOverUI());
    // IsOverUI tests the point it is given, while IsPointerOverUI uses the current pointer
    // position.
    EXPECT_FALSE(Input::IsOverUI({5, 50}));
    // Reset also removes the installed hit test, so a point that was over the UI before no longer
    // is.
    Input::Reset();
    EXPECT_FALSE(Input::IsOverUI({5, 150}));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    for (Key k : {Key::Space, Key::A, Key::Z, Key::Num0, Key::Escape, Key::F15, Key::Backspace}) {
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyName(Key::F15), "F15");
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
    // None and Count are not real keys; asking for them must return false and not index past the
    // key states.
    EXPECT_FALSE(Input::GetKey(Key::None));
    EXPECT_FALSE(Input::GetKey(Key::Count));
}
