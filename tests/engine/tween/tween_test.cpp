/*
 * Checks single tweens run by a TweenManager: when they start, what they write at each step, and
 * when their callbacks run. The tests animate a Prop, whose getter supplies the start value and
 * whose setter records each write, and they advance time only through explicit Update calls.
 * Ending a tween by id, by handle or from inside its own callbacks is tried with and without
 * completion. Most expected values follow from linear easing: start plus the covered share of the
 * distance.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::EaseType;
using engine::LoopMode;
using engine::TweenHandle;
using engine::TweenManager;
using engine::Vec3;

namespace {

// A float property the tests animate, with a record of every value written.
struct Prop {
    float value = 0;
    // Tells "nothing written yet" apart from "the same value written again", which value alone
    // cannot show.
    std::vector<float> writes;
    // The lambdas from Get and Set keep a pointer to this Prop, so it must stay in place for as
    // long as a tween uses them.
    std::function<float()> Get() {
        return [this] { return value; };
    }
    std::function<void(float)> Set() {
        return [this](float v) {
            value = v;
            writes.push_back(v);
        };
    }
};

class TweenTest : public ::testing::Test {
protected:
    // Every tween made here drives the one shared prop, so two alive at once would write over each
    // other.
    TweenHandle Linear(float end, float duration) {
        return mgr.To(prop.Get(), prop.Set(), end, duration).Ease(EaseType::Linear);
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            mgr.Update(dt);
    }

    TweenManager mgr;
    Prop prop;
};

TEST_F(TweenTest, StartsOnTheNextUpdateAndAdvancesByItsDt) {
    prop.value = 2;
    TweenHandle t = Linear(6, 1.0f);
    EXPECT_TRUE(t.IsAlive());
    EXPECT_TRUE(prop.writes.empty()); // nothing happens at creation
    prop.value = 4;                   // the start is read when the tween starts
    mgr.Update(0.25f);
    // A quarter of the way from 4 to 6. Had the start been read at creation, when it was 2, this
    // would be 3.
    EXPECT_FLOAT_EQ(prop.value, 4.5f);
    mgr.Update(0.5f);
    EXPECT_FLOAT_EQ(prop.value, 5.5f);
    mgr.Update(0.25f);
    EXPECT_EQ(prop.value, 6.0f);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    mgr.To(prop.Get(), prop.Set(), 1, 1.0f);
    mgr.Update(0.5f);
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75 at half time, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(prop.value, 0.75f);
}

TEST_F(TweenTest, OnDoneRunsOnceAfterTheFinalValue) {
    std::vector<float> seen;
    Linear(3, 0.5f).OnDone([&] { seen.push_back(prop.value); });
    // Six steps run to three times the duration, so a second OnDone call would add a second entry.
    Run(6, 0.25f);
    EXPECT_EQ(seen, std::vector<float>{3.0f});
}

TEST_F(TweenTest, OnUpdateRunsAfterEveryAppliedStep) {
    std::vector<float> seen;
    Linear(1, 1.0f).OnUpdate([&] { seen.push_back(prop.value); });
    Run(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    int done = 0;
    Linear(10, 0.5f).Delay(0.5f).OnDone([&] { ++done; });
    mgr.Update(0.25f);
    // The delay ends here although the sum falls slightly short of 0.5, and the update that ends
    // it writes nothing.
    mgr.Update(0.25f - 1e-7f); // frame times that do not add up exactly still start it on time
    EXPECT_TRUE(prop.writes.empty());
    prop.value = 8; // changed during the delay: the tween starts from here
    mgr.Update(0.25f);
    // Halfway from 8 to 10. The tolerance covers the tiny shortfall left over from the delay.
    EXPECT_NEAR(prop.value, 9.0f, 1e-4f);
    mgr.Update(0.25f);
    EXPECT_EQ(prop.value, 10.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndAndCompletesOnTheFirstUpdate) {
    int done = 0;
    Linear(7, 0.0f).OnDone([&] {
        EXPECT_EQ(prop.value, 7.0f);
        ++done;
    });
    EXPECT_EQ(prop.value, 0.0f);
    mgr.Update(0.0f); // even a frame with dt 0
    EXPECT_EQ(prop.value, 7.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
    // With a delay it completes once the delay has passed.
    Linear(9, 0.0f).Delay(0.5f).OnDone([&] { ++done; });
    // Half of the delay: the tween has no length of its own, but it must still wait, so done stays
    // at 1.
    Run(1, 0.25f);
    EXPECT_EQ(done, 1);
    Run(1, 0.25f);
    EXPECT_EQ(prop.value, 9.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, LoopModesOverSeveralCycles) {
    struct Case {
        LoopMode mode;
        std::vector<float> expected; // after each 0.25 s step of a 0 -> 1 tween of 0.5 s, 3 loops
    };
    const Case cases[] = {
        {LoopMode::Restart, {0.5f, 1, 0.5f, 1, 0.5f, 1}},
        {LoopMode::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
        {LoopMode::Incremental, {0.5f, 1, 1.5f, 2, 2.5f, 3}},
    };
    // Yoyo turns round at each end, so its second cycle goes back to 0. Incremental starts each
    // cycle where the last one ended, so three cycles of 0 to 1 finish at 3.
    for (const Case& c : cases) {
        TweenManager m;
        Prop p;
        int done = 0;
        m.To(p.Get(), p.Set(), 1, 0.5f).Ease(EaseType::Linear).Loops(3, c.mode).OnDone([&] { ++done; });
        std::vector<float> got;
        // Six steps play the three loops. The other two run past the end to catch a repeated
        // OnDone.
        for (int i = 0; i < 8; ++i) {
            m.Update(0.25f);
            if (i < 6)
                got.push_back(p.value);
        }
        EXPECT_EQ(got, c.expected) << static_cast<int>(c.mode);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, DelayRunsOnceBeforeAllLoops) {
    Linear(1, 0.5f).Delay(0.25f).Loops(2, LoopMode::Restart);
    std::vector<float> got;
    for (int i = 0; i < 5; ++i) {
        mgr.Update(0.25f);
        got.push_back(prop.value);
    }
    // The first step is spent on the delay, and the two cycles follow without a gap. If the delay
    // came back before the second loop, the fourth value would still be 1.
    EXPECT_EQ(got, (std::vector<float>{0, 0.5f, 1, 0.5f, 1}));
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndAStepAcrossCyclesLandsRight) {
    TweenHandle t = Linear(1, 0.5f).Loops(engine::kLoopForever, LoopMode::Yoyo);
    // Ten seconds of half-second cycles is an even count, so the value is back at the start.
    Run(40, 0.25f); // 20 cycles
    EXPECT_EQ(prop.value, 0.0f);
    EXPECT_TRUE(t.IsAlive());
    mgr.Update(1.25f); // 2.5 cycles in one step: halfway through cycle 22 (forward)
    EXPECT_FLOAT_EQ(prop.value, 0.5f);
    // 0.4375 is 0.875 of a cycle, taking the total from 22.5 to 23.375 cycles. The backward cycle
    // then shows 1 - 0.375 = 0.625.
    mgr.Update(0.4375f); // into cycle 23, which plays backwards
    EXPECT_FLOAT_EQ(prop.value, 0.625f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    prop.value = 5;
    // Ends at 5 + 2 = 7; without Relative the end would be 2.
    Linear(2, 0.5f).Relative();
    Run(2, 0.25f);
    EXPECT_EQ(prop.value, 7.0f);
}

TEST_F(TweenTest, VectorAndColorTweensAndFromTo) {
    Vec3 pos{1, 2, 3};
    Color color{1, 0, 0, 1};
    mgr.To([&] { return pos; }, [&](Vec3 v) { pos = v; }, Vec3{3, 0, 3}, 1.0f).Ease(EaseType::Linear);
    mgr.To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0, 0, 0}, 1.0f)
        .Ease(EaseType::Linear);
    // FromTo takes no getter, so the tween runs from 10 whatever prop holds, and half time gives
    // 15.
    mgr.FromTo(10.0f, 20.0f, prop.Set(), 1.0f).Ease(EaseType::Linear);
    mgr.Update(0.5f);
    EXPECT_EQ(pos, (Vec3{2, 1, 3}));
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(prop.value, 15.0f);
}

TEST_F(TweenTest, UnscaledTweensUseTheUnscaledStep) {
    Prop other;
    Linear(1, 1.0f).Unscaled();
    mgr.To(other.Get(), other.Set(), 1, 1.0f).Ease(EaseType::Linear);
    // The first argument drives ordinary tweens, the second the unscaled ones, so only prop moves.
    mgr.Update(0.0f, 0.5f); // game paused: time scale 0
    EXPECT_FLOAT_EQ(prop.value, 0.5f);
    EXPECT_EQ(other.value, 0.0f);
}

TEST_F(TweenTest, KillByIdWithoutCompletionRunsNoCallback) {
    int a = 0, b = 0, updates = 0;
    int idA = 0, idB = 0;
    Linear(1, 1.0f).Id(&idA).OnDone([&] { ++a; }).OnUpdate([&] { ++updates; });
    Prop other;
    mgr.To(other.Get(), other.Set(), 1, 1.0f).Id(&idB).OnDone([&] { ++b; });
    mgr.Update(0.25f);
    EXPECT_TRUE(mgr.IsTweening(&idA));
    // Kill returns how many tweens it ended, which is why the same call further down gives 0.
    EXPECT_EQ(mgr.Kill(&idA), 1);
    EXPECT_FALSE(mgr.IsTweening(&idA));
    // Two more seconds let the other tween finish and would show any further write or callback
    // from the killed one.
    Run(8, 0.25f);
    EXPECT_FLOAT_EQ(prop.value, 0.25f); // stopped where it was
    EXPECT_EQ(a, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(b, 1); // other ids untouched
    EXPECT_EQ(mgr.Kill(&idA), 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsOnDoneOnce) {
    int done = 0;
    int id = 0;
    Linear(4, 1.0f).Id(&id).OnDone([&] {
        EXPECT_EQ(prop.value, 4.0f);
        ++done;
    });
    // Killed before its first update: completes all the same.
    EXPECT_EQ(mgr.Kill(&id, true), 1);
    // Both the end value and OnDone are in place as soon as Kill returns, with no update in
    // between.
    EXPECT_EQ(prop.value, 4.0f);
    EXPECT_EQ(done, 1);
    Run(4, 0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CompletingAnEndlessLoopFinishesItsCurrentCycle) {
    int done = 0;
    TweenHandle t = Linear(1, 1.0f).Loops(engine::kLoopForever, LoopMode::Yoyo).OnDone([&] { ++done; });
    // 1.25 s is one full forward cycle and a quarter of the way back.
    Run(5, 0.25f); // in the second (backward) cycle at 0.75
    // An endless loop has no last cycle, so completion goes to the end of the one being played.
    t.Kill(true);
    EXPECT_EQ(prop.value, 0.0f); // the backward cycle ends at the start value
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, HeldHandleKillsAndDeadHandlesAreHarmless) {
    TweenHandle t = Linear(1, 1.0f);
    mgr.Update(0.25f);
    t.Kill();
    EXPECT_FALSE(t.IsAlive());
    mgr.Update(0.25f);
    EXPECT_FLOAT_EQ(prop.value, 0.25f);
    // The slot is reused by a new tween; the old handle must not reach it.
    TweenHandle fresh = Linear(2, 1.0f);
    t.Kill();
    // Settings made through a dead handle must be dropped as well, and must not land on the new
    // tween.
    t.Ease(EaseType::InQuad).Delay(3);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_FALSE(TweenHandle().IsAlive());
    TweenHandle().Kill(true);
}

TEST_F(TweenTest, KillInsideItsOwnCallbacks) {
    int id = 0, done = 0, updates = 0;
    // Killed from its own OnUpdate: stops at once, no OnDone.
    Linear(1, 1.0f)
        .Id(&id)
        .OnUpdate([&] {
            ++updates;
            mgr.Kill(&id);
        })
        .OnDone([&] { ++done; });
    // Four steps would give four updates if the kill did not take effect at once.
    Run(4, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(done, 0);
    // Completed from its own OnUpdate: OnDone runs once, after the end value.
    TweenHandle t = Linear(5, 1.0f);
    // The lambda refers to t itself, so the handle must stay in scope until the tween has ended.
    t.OnUpdate([&] { t.Kill(true); }).OnDone([&] {
        EXPECT_EQ(prop.value, 5.0f);
        ++done;
    });
    Run(4, 0.25f);
    EXPECT_EQ(done, 1);
    // Killing itself from OnDone is allowed and changes nothing.
    Linear(6, 0.25f).Id(&id).OnDone([&] {
        ++done;
        // The tween is already completing when this asks for completion again. OnDone must not be
        // entered a second time, so done goes only from 1 to 2.
        mgr.Kill(&id, true);
    });
    Run(2, 0.25f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, TweensMadeInACallbackWaitForTheNextUpdate) {
    Prop second;
    Linear(1, 0.25f).OnDone([&] { mgr.To(second.Get(), second.Set(), 1, 0.25f).Ease(EaseType::Linear); });
    mgr.Update(0.25f);
    EXPECT_TRUE(second.writes.empty());
    // The new tween already counts as active, though it gets no share of the step that created it.
    // Its whole 0.25 is still to come.
    EXPECT_EQ(mgr.ActiveCount(), 1u);
    mgr.Update(0.25f);
    EXPECT_EQ(second.value, 1.0f);
}

TEST_F(TweenTest, KillSparesTweensMadeDuringTheKill) {
    int id = 0;
    Prop second;
    // The replacement carries the id being killed, so the kill must cover only the tweens that
    // existed when it began.
    Linear(1, 1.0f).Id(&id).OnDone([&] { mgr.To(second.Get(), second.Set(), 1, 0.5f).Id(&id); });
    EXPECT_EQ(mgr.Kill(&id, true), 1);
    EXPECT_TRUE(mgr.IsTweening(&id)); // the replacement made by OnDone lives on
    Run(2, 0.25f);
    EXPECT_EQ(second.value, 1.0f);
}

TEST_F(TweenTest, ChangingTheIdMovesTheTweenToTheNewKey) {
    int a = 0, b = 0;
    TweenHandle t = Linear(1, 1.0f).Id(&a);
    t.Id(&b);
    // The old key must forget the tween entirely, or a kill aimed at a would still end it.
    EXPECT_FALSE(mgr.IsTweening(&a));
    EXPECT_EQ(mgr.Kill(&a), 0);
    EXPECT_EQ(mgr.Kill(&b), 1);
}

TEST_F(TweenTest, ManyTweensAndSequencesRunWithoutACap) {
    std::vector<float> values(1500, 0.0f);
    int done = 0;
    for (size_t i = 0; i < 1000; ++i) {
        // i is captured by value because it changes with each pass, while the vector is shared by
        // reference.
        mgr.To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1, 0.5f)
            .OnDone([&] { ++done; });
    }
    for (size_t i = 1000; i < 1500; ++i) {
        auto seq = mgr.NewSequence();
        seq.Append(
               mgr.To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1, 0.5f))
            .OnDone([&] { ++done; });
    }
    // A sequence counts as one and the tween inside it is not counted separately: 1000 + 500.
    EXPECT_EQ(mgr.ActiveCount(), 1500u);
    Run(2, 0.25f);
    EXPECT_EQ(done, 1500);
    for (float v : values)
        EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, KillAllStopsEverything) {
    int done = 0;
    Linear(1, 1.0f).OnDone([&] { ++done; });
    Linear(2, 1.0f).OnDone([&] { ++done; });
    // Both are completed before their first update, and the result counts them.
    EXPECT_EQ(mgr.KillAll(true), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

} // namespace
