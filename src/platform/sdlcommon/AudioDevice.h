#pragma once
// Opens the sound output through SDL2_mixer. Without a sound device (or with audio switched off) the
// game stays silent: the device reports closed and every sound call is expected to do nothing.
namespace engine::sdl {

struct AudioSpec {
    int frequency = 44100;
    int channels = 2;
    int chunkSize = 1024;
    int mixChannels = 16; // sounds that can play at the same time
};

class AudioDevice {
public:
    // enabled = false never touches the sound system (headless runs).
    explicit AudioDevice(bool enabled = true, const AudioSpec& spec = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return open_; }
    const AudioSpec& spec() const { return spec_; }

private:
    AudioSpec spec_;
    bool subsystem_ = false;
    bool mixerInit_ = false;
    bool open_ = false;
};

} // namespace engine::sdl
