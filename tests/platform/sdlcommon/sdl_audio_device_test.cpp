// Opening the sound output: on SDL's dummy driver it opens, without a device it stays closed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdlcommon/AudioDevice.h"

using namespace engine::sdl;

TEST(SdlAudio, OpensOnTheDummyDriverAndStaysSilentWithoutADevice) {
    {
        AudioDevice audio;
        EXPECT_TRUE(audio.isOpen());
    }
    EXPECT_FALSE(AudioDevice(false).isOpen());
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        AudioDevice audio;
        EXPECT_FALSE(audio.isOpen());
    }
    if (saved)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}
