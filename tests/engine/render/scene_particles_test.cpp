// Particle system: timing of emission and death, the seeded start values, play/stop/clear rules.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "support/Frame.h"

using namespace engine;
using testsupport::kFrame;

namespace {

ParticleSystem& AddSystem(World& world, const char* name = "fx", Node* parent = nullptr) {
    // Added to an active node, a system plays at once (play on awake): stop it so each test starts it.
    auto& ps = world.CreateNode(name, parent)->AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    // The false leaves child systems alone, and clearing gives each test an empty system.
    ps.Stop(false, ParticleStop::StopEmittingAndClear);
    // With no steady rate, a test gets just the particles it asks for.
    ps.emission.rateOverTime = 0;
    return ps;
}

// The last two values are the number of cycles and the gap between them. With a single cycle the
// gap has no effect, so this is one shot of `count` particles at time `at`.
void Burst(ParticleSystem& ps, int count, float at = 0) {
    ps.emission.bursts.push_back({at, count, 1, 0.01f});
}

// Flattens each particle to five numbers, so two systems can be compared exactly, order included.
// Positions depend on the whole run and the other values on the random start, so a difference in
// either shows.
std::vector<float> Snapshot(const ParticleSystem& ps) {
    std::vector<float> out;
    for (const Particle& p : ps.particles()) {
        out.insert(out.end(), {p.position.x, p.position.y, p.lifetime, p.startSize, p.color.g});
    }
    return out;
}

// Start values are ranges rather than constants; otherwise the seed would have little to decide.
// Both sources of particles are on, the burst of 20 and the steady rate.
ParticleSystem& RandomSystem(World& world, uint32_t seed) {
    ParticleSystem& ps = AddSystem(world);
    ps.randomSeed = seed;
    ps.main.startLifetime = MinMaxFloat::Between(1, 2);
    ps.main.startSpeed = MinMaxFloat::Between(1, 4);
    ps.main.startSize = MinMaxFloat::Between(0.1f, 0.3f);
    ps.main.startColorMax = Color{0, 0, 0, 1};
    ps.main.gravityModifier = 1;
    ps.shape.type = EmitShape::Circle;
    ps.emission.rateOverTime = 30;
    Burst(ps, 20);
    return ps;
}

} // namespace

TEST(SceneParticles, SameSeedGivesTheSameParticlesAndAnotherSeedDoesNot) {
    World world;
    ParticleSystem& a = RandomSystem(world, 7);
    ParticleSystem& b = RandomSystem(world, 7);
    ParticleSystem& c = RandomSystem(world, 8);
    a.Play();
    b.Play();
    c.Play();
    for (int i = 0; i < 45; ++i)
        world.Step(kFrame);
    // 45 frames are 0.75 s, so the rate of 30 adds about 22 particles to the burst of 20. The
    // shortest lifetime is 1 s, so none has died yet.
    ASSERT_GT(a.particleCount(), 20);
    EXPECT_EQ(Snapshot(a), Snapshot(b));
    EXPECT_NE(Snapshot(a), Snapshot(c));
    for (const Particle& p : a.particles()) {
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
    }
    // Stopped and played again, a system repeats its first run exactly.
    ParticleSystem& fresh = RandomSystem(world, 7);
    fresh.Play();
    fresh.Simulate(kFrame);
    const std::vector<float> firstFrame = Snapshot(fresh);
    // Clearing matters here: particles left from the first run would mix with the replayed ones.
    a.Stop(true, ParticleStop::StopEmittingAndClear);
    a.Play();
    a.Simulate(kFrame);
    EXPECT_EQ(Snapshot(a), firstFrame);
}

TEST(SceneParticles, BurstParticlesDieAtTheirLifetimeAndAOneShotSystemThenStops) {
    World world;
    ParticleSystem& ps = AddSystem(world);
    ps.main.duration = 0.5f;
    ps.main.loop = false;
    ps.main.startLifetime = 1.0f;
    Burst(ps, 10);
    ps.Play();
    ps.Simulate(0.0f); // a burst at time 0 fires on the first step, even an empty one
    EXPECT_EQ(ps.particleCount(), 10);
    // Emission ends at 0.5, but the particles are only half way through their lifetime, and they
    // keep the system playing. The steps are exact binary fractions, so the ages add up to 1.0
    // without rounding error.
    ps.Simulate(0.5f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting()); // the duration is over
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Simulate(0.25f); // age 1.0 = lifetime
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST(SceneParticles, StartDelayRateAndRepeatedBurstsAreTimedOnTheSystemClock) {
    World world;
    ParticleSystem& ps = AddSystem(world);
    ps.main.duration = 1.0f;
    ps.main.loop = true;
    // Longer than the whole test, so the counts below can only grow.
    ps.main.startLifetime = 10.0f;
    ps.main.startDelay = 0.25f;
    ps.emission.bursts.push_back({0.5f, 3, 2, 0.25f}); // at 0.5 and 0.75 of every pass
    ps.Play();
    ps.Simulate(0.25f); // the delay
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.particleCount(), 6);
    // The clock goes from 0.75 to 1.5, which is 0.5 in the second pass. The start delay isn't
    // applied again: with it the pass would stand at 0.25 and the count would stay at 6.
    ps.Simulate(0.75f); // next pass up to 0.5: its first burst again
    EXPECT_EQ(ps.particleCount(), 9);

    ParticleSystem& rate = AddSystem(world, "rate");
    rate.main.startLifetime = 10.0f;
    rate.emission.rateOverTime = 10;
    rate.Play();
    for (int i = 0; i < 33; ++i)
        rate.Simulate(kFrame);
    EXPECT_EQ(rate.particleCount(), 5); // 5.5 due: fractions carry over between frames
    // 63 frames in all are 1.05 s, so 10.5 particles are due and 10 are out.
    for (int i = 0; i < 30; ++i)
        rate.Simulate(kFrame);
    EXPECT_EQ(rate.particleCount(), 10);
}

TEST(SceneParticles, GravityColourAndSizeOverLifetime) {
    World world;
    ParticleSystem& ps = AddSystem(world);
    ps.main.startLifetime = 2.0f;
    // Without a start speed, gravity is the only source of velocity.
    ps.main.startSpeed = 0.0f;
    ps.main.gravityModifier = 1.0f;
    ps.main.simulationSpace = ParticleSpace::World;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {{0, Color::White()}, {1, Color::White().WithAlpha(0)}};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = MinMaxFloat::FromCurve({{0, 1}, {1, 0}});
    // With no shape to spread the start positions, the particle begins exactly at the node.
    ps.shape.enabled = false;
    ps.node()->SetPosition({3, 0, 0});
    Burst(ps, 1);
    ps.Play();
    // The empty step fires the burst at age 0. The ten steps after it bring the particle to 1 s,
    // half its lifetime, which is why alpha and size both end at 0.5.
    ps.Simulate(0);
    for (int i = 0; i < 10; ++i)
        ps.Simulate(0.1f);
    ASSERT_EQ(ps.particleCount(), 1);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3);
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5);
    // The exact fall is 4.905, but ten steps give 4.41 or 5.40 depending on whether position or
    // velocity is updated first. The bound accepts both.
    EXPECT_LT(p.position.y, -4.0f); // about half of g t^2 after one second
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(p.size, 0.5f, 1e-4);
}

TEST(SceneParticles, PlayStopAndClearReachChildSystemsUnlessAskedNot) {
    World world;
    ParticleSystem& parent = AddSystem(world, "parent");
    ParticleSystem& child = AddSystem(world, "child", parent.node());
    for (ParticleSystem* ps : {&parent, &child}) {
        ps->main.startLifetime = 5.0f;
        Burst(*ps, 4);
    }
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    // The parent is already playing, yet the call must still reach the child.
    parent.Play();
    world.Step(kFrame);
    EXPECT_EQ(parent.particleCount(), 4);
    EXPECT_EQ(child.particleCount(), 4);
    // The default stop ends emission and keeps the living particles.
    parent.Stop();
    EXPECT_FALSE(child.isEmitting());
    EXPECT_TRUE(child.isPlaying()); // its particles live on
    // Nothing is emitting any more, so removing the last particles also ends the playing state.
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(child.isStopped());
}

TEST(SceneParticles, PlayOnAwakeStartsWithTheNodeAndDeactivationClears) {
    World world;
    Node* n = world.CreateNode("pooled");
    // Deactivated before the component is added, so that play on awake has to wait for the node.
    // AddSystem isn't used here because it turns play on awake off.
    n->SetActive(false);
    auto& ps = n->AddComponent<ParticleSystem>();
    ps.emission.rateOverTime = 0;
    Burst(ps, 5);
    EXPECT_FALSE(ps.isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    world.Step(kFrame);
    EXPECT_EQ(ps.particleCount(), 5);
    // No step follows: the particles go at the moment of deactivation.
    n->SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}
