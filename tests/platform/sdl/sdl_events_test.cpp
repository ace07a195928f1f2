// SDL events to platform events: coordinates through the letterbox, mouse and touch as pointers.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl/SdlEvents.h"

using namespace engine;
using namespace engine::sdl;

namespace {

// SDL_Event is a union, so the fields have to be written through the member that fits the type.
// The button is ignored for motion events.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards,
// unlike the mouse, which uses window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlEvents : public ::testing::Test {
protected:
    SdlEvents() {
        // A landscape window of 960x540 with a high-density output of twice the pixels.
        translator.SetMapping({960, 540}, CanvasFit({1080, 1920}, {1920, 1080}));
    }
    SdlEventTranslator translator;
};

TEST_F(SdlEvents, MouseMapsThroughTheBarsWithYUp) {
    // The middle of the window is pixel (960, 540) of the output and therefore the middle of the
    // canvas, (540, 960).
    auto down = translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 480, 270));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, PlatformEventType::PointerDown);
    EXPECT_NEAR(down[0].position.x, 540, 0.01);
    EXPECT_NEAR(down[0].position.y, 960, 0.01);
    // The top edge of the window gives the largest y, because the canvas counts upwards from the
    // bottom.
    auto top = translator.Translate(Mouse(SDL_MOUSEMOTION, 480, 0));
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(top[0].position.y, 1920, 0.01);
    // In the left bar the pointer is left of the canvas: the game sees x < 0.
    auto bar = translator.Translate(Mouse(SDL_MOUSEMOTION, 10, 270));
    // Window x 10 is output pixel 20, so the canvas position is (20 - 656.25) / 0.5625, about
    // -1131. The position is passed on and not clamped to the edge.
    EXPECT_LT(bar[0].position.x, 0);
}

// The translator remembers whether the left button is down. A release without a press and a second
// press without a release both produce nothing, so the game sees strict pairs.
TEST_F(SdlEvents, OnlyTheLeftButtonPressesAndReleasesPairUp) {
    EXPECT_TRUE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
    EXPECT_TRUE(translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 1, 1)).empty()); // no press before
    EXPECT_EQ(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)).size(), 1u);
    EXPECT_TRUE(translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)).empty());
    EXPECT_EQ(translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 1, 1))[0].type, PlatformEventType::PointerUp);
}

// SDL can send a mouse event for a touch as well, marked with SDL_TOUCH_MOUSEID. Passing it on
// would report one tap twice, once as a finger and once as a mouse.
TEST_F(SdlEvents, MouseEventsMadeFromTouchesAreDropped) {
    EXPECT_TRUE(
        translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
    EXPECT_TRUE(translator.Translate(Mouse(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)).empty());
}

// SDL finger ids are arbitrary numbers, so they are mapped to small slots: 77 takes 0 and 99 takes
// 1. A slot belongs to its finger until that finger is lifted, so 99 keeps 1 even after 0 becomes
// free.
TEST_F(SdlEvents, FirstFingerIsThePrimaryPointer) {
    auto a = translator.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].pointerId, 0);
    EXPECT_NEAR(a[0].position.x, 540, 0.01);
    auto b = translator.Translate(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.25f));
    EXPECT_EQ(b[0].pointerId, 1);
    // A quarter down from the top is output pixel 270, leaving 810 to the bottom, and 810 / 0.5625
    // = 1440.
    EXPECT_NEAR(b[0].position.y, 1440, 0.01);
    auto up = translator.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    EXPECT_EQ(up[0].type, PlatformEventType::PointerUp);
    EXPECT_EQ(up[0].pointerId, 0);
    // The next finger down takes the freed primary slot; motion of an unknown finger is ignored.
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f))[0].pointerId, 0);
    EXPECT_TRUE(translator.Translate(Finger(SDL_FINGERMOTION, 1234, 0.1f, 0.1f)).empty());
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f))[0].pointerId, 1);
}

TEST_F(SdlEvents, KeysTextFocusResizeAndQuit) {
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.keysym.sym = SDLK_SPACE;
    auto k = translator.Translate(key);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].type, PlatformEventType::KeyUp);
    EXPECT_EQ(k[0].key, SDLK_SPACE);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so the copy is limited to its size and always ends in a zero
    // byte. The character takes several bytes in UTF-8 and must arrive whole.
    SDL_strlcpy(text.text.text, "中", sizeof text.text.text);
    EXPECT_EQ(translator.Translate(text)[0].text, "中");

    SDL_Event win{};
    win.type = SDL_WINDOWEVENT;
    win.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(translator.Translate(win)[0].type, PlatformEventType::FocusLost);
    win.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the new width in data1 and the new height in data2.
    win.window.data1 = 800;
    win.window.data2 = 600;
    const auto resized = translator.Translate(win);
    EXPECT_EQ(resized[0].type, PlatformEventType::Resized);
    EXPECT_EQ(resized[0].width, 800);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.Translate(quit)[0].type, PlatformEventType::Quit);
}

} // namespace
