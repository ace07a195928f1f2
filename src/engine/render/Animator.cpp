/*
 * Plays sprite clips from a running clock: Update adds scaled frame time, currentFrame turns the
 * clock into an index, and ApplyFrame writes that sprite to the node's renderer. The clock is not
 * wrapped at the clip's end; looping or holding is decided when the index is computed.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

float AnimationClip::length() const {
    // 6 frames at 12 per second last 0.5 s; a rate of 0 or less gives 0 instead of a division by
    // zero.
    return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.0f;
}

void Animator::AddState(std::string name, AnimationClip clip, float stateSpeed) {
    states_.push_back({std::move(name), std::move(clip), stateSpeed});
}

void Animator::Play(std::string_view name, float normalizedTime) {
    for (size_t i = 0; i < states_.size(); ++i) {
        // With duplicate names the first added wins, and playing the current state again restarts
        // it.
        if (states_[i].name == name) {
            current_ = static_cast<int>(i);
            time_ = normalizedTime * states_[i].clip.length();
            ApplyFrame();
            return;
        }
    }
    Log::Warn("Animator on '{}': no state '{}'", node() ? node()->name() : std::string(), name);
}

const Animator::State* Animator::Current() const {
    if (current_ >= 0 && current_ < static_cast<int>(states_.size()))
        return &states_[static_cast<size_t>(current_)];
    // Covers states added after OnEnable ran with none, when current_ is still -1.
    if (!states_.empty())
        return &states_.front();
    return nullptr;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const State* s = Current();
    return s ? s->name : kNone;
}

float Animator::currentStateLength() const {
    const State* s = Current();
    return s ? s->clip.length() : 0.0f;
}

float Animator::currentStateSpeed() const {
    const State* s = Current();
    return (s ? s->speed : 1.0f) * speed;
}

int Animator::currentFrame() const {
    const State* s = Current();
    if (!s || s->clip.frames.empty())
        return -1;
    const int count = static_cast<int>(s->clip.frames.size());
    // The small bias absorbs rounding just below a frame boundary: 2.99995 still counts as frame
    // 3.
    const int frame = static_cast<int>(std::floor(time_ * s->clip.frameRate + 1e-4f));
    // The double modulo handles a clock driven below zero by negative speed: frame -1 of 6 becomes
    // 5.
    if (s->clip.loop)
        return ((frame % count) + count) % count;
    return std::clamp(frame, 0, count - 1);
}

void Animator::OnEnable() {
    current_ = states_.empty() ? -1 : 0;
    time_ = 0;
    ApplyFrame();
}

void Animator::Update() {
    time_ += Time::deltaTime() * currentStateSpeed();
    ApplyFrame();
}

void Animator::ApplyFrame() {
    const State* s = Current();
    const int frame = currentFrame();
    // Without a frame to show, the renderer keeps its present sprite.
    if (!s || frame < 0 || !node())
        return;
    if (auto* sr = node()->GetComponent<SpriteRenderer>())
        sr->sprite = s->clip.frames[static_cast<size_t>(frame)];
}

} // namespace engine
