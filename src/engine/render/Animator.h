#pragma once
// Frame animation by state name. Each state plays a clip (sprites at a frame rate) on the node's sprite
// renderer. Effects ask the current state's length and speed to know how long they last. Enabling the
// component (or activating its node) starts again from the default state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimationClip {
    std::vector<Sprite> frames;
    float frameRate = 12.0f; // frames per second
    bool loop = true;

    // Seconds for one pass through the frames.
    float length() const;
};

class Animator : public ComponentT<Animator> {
public:
    float speed = 1.0f; // multiplies every state's own speed

    // The first state added is the default one.
    void AddState(std::string name, AnimationClip clip, float stateSpeed = 1.0f);
    // Switches to the state from `normalizedTime` (0 = its start). Unknown names are logged and ignored.
    void Play(std::string_view name, float normalizedTime = 0.0f);

    const std::string& currentStateName() const;
    // Length in seconds of the current state's clip at speed 1 (0 without states).
    float currentStateLength() const;
    // The current state's speed times the animator's speed.
    float currentStateSpeed() const;
    int currentFrame() const;

    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1.0f;
    };
    const State* Current() const;
    void ApplyFrame();

    std::vector<State> states_;
    int current_ = -1;
    float time_ = 0; // seconds into the current state, at its speed
};

} // namespace engine
