// Every test of the SDL backends' folders (linked into their programs) runs on SDL's dummy video and audio
// drivers, also when started by hand, so no window shows and no desktop driver is picked. A driver chosen
// from outside is kept.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DummyDrivers : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const auto* const kDummyDrivers = ::testing::AddGlobalTestEnvironment(new DummyDrivers);

} // namespace
