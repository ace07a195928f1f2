/*
 * Simulates particles on the CPU and submits them as sprites or round dots. Simulate first ages
 * and moves the living particles, then walks the elapsed time through the start delay and one or
 * more passes of the duration, emitting by rate and by burst. Emission ends up in Spawn, which
 * fixes a particle's start values from the seeded generator. playing_ outlasts emitting_ until the
 * last particle is gone, and that pair of flags decides what Play, Stop and Clear do.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.05f; // a shorter looping pass would spin without end on a long frame
constexpr int kMaxPassesPerStep = 1000;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec2 Direction(float degrees) {
    const float r = degrees * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

} // namespace

float ParticleSystem::Random01() {
    // Our own mapping (not a library distribution) so the numbers are the same on every platform.
    return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren)
        return {this};
    return node()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren))
        ps->PlaySelf();
}

void ParticleSystem::PlaySelf() {
    if (playing_ && emitting_)
        return;
    // Reseeds only from stopped. A system still fading out restarts its emission with its living
    // particles and continues the random sequence.
    if (!playing_)
        rng_.seed(randomSeed);
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay);
    burstFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(bool withChildren, ParticleStop how) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->emitting_ = false;
        if (how == ParticleStop::StopEmittingAndClear)
            ps->particles_.clear();
        // With particles left the system stays playing, and Simulate ends it once they have died.
        if (ps->particles_.empty())
            ps->playing_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Targets(withChildren)) {
        ps->particles_.clear();
        if (!ps->emitting_)
            ps->playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake)
        PlaySelf();
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    const float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    // Written so that NaN as well as negative time becomes 0. A zero step can still fire bursts
    // that are due.
    if (!(dt > 0))
        dt = 0;
    // Runs before emission, so new particles start at age 0 and first move in the next step.
    AdvanceParticles(dt);
    if (playing_ && emitting_) {
        float remaining = dt;
        if (delayLeft_ > 0) {
            const float used = std::min(delayLeft_, remaining);
            delayLeft_ -= used;
            remaining -= used;
        }
        const float duration = std::max(kMinDuration, main.duration);
        // A long step may cover several passes. At duration 1, time_ 0.9 and dt 0.3, it emits for
        // the last 0.1, wraps, then emits for 0.2 of the next pass. Time left after the pass limit
        // is dropped.
        for (int pass = 0; delayLeft_ <= 0 && pass < kMaxPassesPerStep; ++pass) {
            const float to = time_ + remaining;
            if (to < duration) {
                EmitOverTime(time_, to);
                EmitBursts(to);
                time_ = to;
                break;
            }
            EmitOverTime(time_, duration);
            EmitBursts(duration);
            remaining = to - duration;
            if (!main.loop) {
                time_ = duration;
                emitting_ = false;
                break;
            }
            time_ = 0;
            // A new pass lets every burst fire again; rateCarry_ is kept so the steady rate does
            // not slip at the wrap.
            burstFired_.assign(emission.bursts.size(), 0);
            if (remaining <= 0)
                break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::AdvanceParticles(float dt) {
    if (particles_.empty())
        return;
    Vec3 gravity{0, -kGravity * main.gravityModifier, 0};
    // Local particles move in node space, so gravity is turned into that space each step and still
    // pulls down in the world.
    if (main.simulationSpace == ParticleSpace::Local)
        gravity = node()->InverseTransformDirection(gravity);
    // The dead go before the update, so none is moved or drawn past its lifetime.
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        // Velocity changes before position, so this step's gravity already affects the movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        // The fixed 0.5 makes a two-constant size use its midpoint; a fresh draw would make
        // particles flicker.
        p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t, 0.5f) : 1.0f);
        p.color = colorOverLifetime.enabled ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(t))
                                            : p.startColor;
    }
}

void ParticleSystem::EmitOverTime(float from, float to) {
    if (!emission.enabled || emission.rateOverTime <= 0 || to <= from)
        return;
    // Carries fractions between steps: at rate 10 and steps of 0.016, each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    rateCarry_ += emission.rateOverTime * (to - from);
    const int n = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::EmitBursts(float to) {
    if (!emission.enabled)
        return;
    // Keeps the counts of bursts already fired when the list grows during a pass.
    burstFired_.resize(emission.bursts.size(), 0);
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        const int cycles = std::max(1, b.cycles);
        // Catches up on all cycles due by `to`. With time 0, interval 0.5 and 3 cycles, a `to` of
        // 0.6 fires two and leaves the third for 1.0. The small margin absorbs float rounding.
        while (burstFired_[i] < cycles &&
               b.time + static_cast<float>(burstFired_[i]) * b.interval <= to + 1e-6f) {
            Emit(b.count);
            ++burstFired_[i];
        }
    }
}

void ParticleSystem::Spawn() {
    // A particle refused at the limit makes no random draws, so changing maxParticles can change
    // the ones that follow.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles))
        return;
    const float duration = std::max(kMinDuration, main.duration);
    const float systemT = std::clamp(time_ / duration, 0.0f, 1.0f);
    // Fixed draw order per particle keeps runs reproducible.
    const float rLife = Random01(), rSpeed = Random01(), rSize = Random01(), rColor = Random01();
    // Drawn even when the shape does not use them, so a change of shape leaves the other values'
    // sequence alone.
    const float rShapeA = Random01(), rShapeB = Random01();

    Vec2 pos{}, dir{0, 1};
    if (shape.enabled) {
        switch (shape.type) {
        case EmitShape::Point:
            dir = Direction(rShapeA * 360.0f);
            break;
        case EmitShape::Circle: {
            dir = Direction(rShapeA * shape.arc);
            // The square root spreads particles evenly over the area: a draw of 0.25 lands at half
            // the radius. Without it they would crowd the centre.
            pos = dir * (shape.radius * std::sqrt(rShapeB));
            break;
        }
        case EmitShape::Cone: {
            pos = {(2 * rShapeA - 1) * shape.radius, 0};
            // Centred on 90 degrees, the up axis: with angle 25, a draw of 0.75 gives 102.5.
            dir = Direction(90.0f + (2 * rShapeB - 1) * shape.angle);
            break;
        }
        }
    }

    Particle p;
    // The floor keeps the lifetime above zero, so age / lifetime stays defined.
    p.lifetime = std::max(1e-4f, main.startLifetime.Evaluate(systemT, rLife));
    const float speed = main.startSpeed.Evaluate(systemT, rSpeed);
    p.startSize = p.size = main.startSize.Evaluate(systemT, rSize);
    p.startColor =
        main.startColorMax ? Color::Lerp(main.startColor, *main.startColorMax, rColor) : main.startColor;
    p.color = colorOverLifetime.enabled ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(0))
                                        : p.startColor;
    if (sizeOverLifetime.enabled)
        p.size = p.startSize * sizeOverLifetime.size.Evaluate(0, 0.5f);
    if (main.simulationSpace == ParticleSpace::World) {
        // World particles take the node's transform only at birth; moving the node later leaves
        // them behind.
        p.position = node()->TransformPoint(Vec3(pos));
        p.velocity = node()->TransformDirection(Vec3(dir)) * speed;
    } else {
        p.position = Vec3(pos);
        p.velocity = Vec3(dir) * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Submit(DrawList& list) {
    const bool local = main.simulationSpace == ParticleSpace::Local;
    for (const Particle& p : particles_) {
        const Color c = Multiply(p.color, tint);
        if (c.a <= 0 || p.size <= 0)
            continue;
        // Local positions are converted at submission, so those particles follow the node.
        const Vec2 at = local ? node()->TransformPoint(p.position).xy() : p.position.xy();
        if (sprite.valid()) {
            const Vec2 px = sprite.PixelSize();
            Quad q;
            q.texture = sprite.texture;
            q.source = sprite.rect;
            q.position = at;
            // Size sets the width and the height keeps the sprite's aspect: a 64 by 32 sprite at
            // size 2 is drawn 2 by 1.
            q.size = {p.size, px.x > 0 ? p.size * px.y / px.x : p.size};
            q.tint = c;
            list.AddQuad(q, sortKey(), DrawSpace::World);
        } else {
            RectShape dot;
            dot.rect = {at.x - p.size / 2, at.y - p.size / 2, p.size, p.size};
            dot.radius = p.size / 2;
            dot.color = c;
            list.AddRect(dot, sortKey(), DrawSpace::World);
        }
    }
}

} // namespace engine
