#pragma once
// A small CPU particle system: bursts and a steady rate, start values drawn from a seeded generator,
// gravity, colour and size over the life, a duration that loops or ends. Runs on game time in Update,
// so a headless run with the same frames gives the same particles.
//
// States: stopped -> Play -> playing (emitting) -> [Stop, or the end of a non-looping duration] ->
// playing, not emitting, until the last particle dies -> stopped. Play on a playing system does nothing;
// Clear removes the particles but keeps the state. Activating the node plays it when playOnAwake is set;
// deactivating stops and clears it. Play/Stop/Clear act on the systems below it too unless asked not to.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/ParticleCurves.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleSpace : uint8_t { Local, World };
enum class EmitShape : uint8_t { Point, Circle, Cone };
enum class ParticleStop : uint8_t { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vec3 position; // world, or node space for a local system
    Vec3 velocity; // units per second, same space
    float lifetime = 1;
    float age = 0;
    float startSize = 1;
    float size = 1;
    Color startColor = Color::White();
    Color color = Color::White();
};

class ParticleSystem : public ComponentT<ParticleSystem, Renderer> {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        MinMaxFloat startLifetime{5.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        Color startColor = Color::White();
        std::optional<Color> startColorMax; // set: a random blend between the two colours
        float gravityModifier = 0.0f;       // times 9.81 units/s^2 downwards (world -y)
        int maxParticles = 1000;
        ParticleSpace simulationSpace = ParticleSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
    };
    struct Burst {
        float time = 0; // seconds into the duration
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        EmitShape type = EmitShape::Cone;
        float radius = 1.0f; // circle: emission disc; cone: width of the base line (half)
        float angle = 25.0f; // cone: spread either side of the node's up axis, degrees
        float arc = 360.0f;  // circle: degrees counter-clockwise from the node's right axis
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ColorGradient color; // multiplies the start colour
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxFloat size{1.0f}; // multiplies the start size; curve over the life
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    Sprite sprite;               // empty: round dots
    Color tint = Color::White(); // the renderer's colour over every particle
    uint32_t randomSeed = 1;     // every Play from stopped starts the same sequence

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);
    // Advances the system by `dt` seconds of its own time (Update calls it with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current pass of the duration.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Submit(DrawList& list) override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void AdvanceParticles(float dt);
    void EmitOverTime(float from, float to);
    void EmitBursts(float to);
    void Spawn();
    float Random01();

    std::vector<Particle> particles_;
    std::vector<int> burstFired_; // cycles of each burst fired in this pass
    std::mt19937 rng_{1};
    float time_ = 0;
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

} // namespace engine
