/*
 * Drives a TweenManager by hand with fixed steps and checks where sequences put their children in
 * time, which values they write and which callbacks fire. Each test builds a chain through a
 * SequenceHandle, advances the manager the fixture owns, then compares the animated floats and the
 * recorded event names with values worked out from the timeline. Nothing moves unless the test
 * calls Update or kills with completion, so the sum of the steps is the whole clock. The later
 * tests cover loops, nesting, kills made from inside callbacks and the cases where a sequence
 * refuses a child.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::EaseType;
using engine::LoopMode;
using engine::SequenceHandle;
using engine::TweenHandle;
using engine::TweenManager;

namespace {

// Googletest builds a new fixture for each test, so the manager, both floats and the event list
// start empty or at zero every time.
class SequenceTest : public ::testing::Test {
protected:
    // A linear tween of one of the test's values.
    TweenHandle Tw(float& target, float end, float duration) {
        // Both lambdas hold a reference to the float, so it must outlive the tween. Linear easing
        // keeps every expected value a plain fraction of the way from start to end.
        return mgr.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .Ease(EaseType::Linear);
    }
    // The callback appends to one shared list, so the order of names in it is the order of firing.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name); };
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            mgr.Update(dt);
    }

    TweenManager mgr;
    float a = 0, b = 0;
    std::vector<std::string> events;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceChildren) {
    SequenceHandle seq = mgr.NewSequence();
    seq.Append(Tw(a, 1, 0.5f))           // a: 0.0 - 0.5
        .Join(Tw(b, 1, 0.25f))           // b: 0.0 - 0.25
        .AppendInterval(0.25f)           // nothing until 0.75
        .Append(Tw(a, 3, 0.5f))          // a: 0.75 - 1.25
        .Insert(0.25f, Tw(b, 2, 0.25f)); // b: 0.25 - 0.5
    // The last appended tween starts at 0.75 and lasts 0.5, giving 1.25. The joined and inserted
    // tweens end earlier and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    std::vector<std::pair<float, float>> got;
    for (int i = 0; i < 5; ++i) {
        mgr.Update(0.25f);
        got.emplace_back(a, b);
    }
    // Quarter-second samples: at 0.25 a is halfway and b has finished its first tween; at 0.5 both
    // reach their next stop; 0.75 is the end of the pause; at 1.0 a is halfway from 1 to 3.
    const std::vector<std::pair<float, float>> expected = {{0.5f, 1}, {1, 2}, {1, 2}, {2, 2}, {3, 2}};
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(seq.IsAlive());
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenReached) {
    // scale 1 -> 0.2 -> 0.9 -> 0.7: each step starts where the previous one left the value.
    a = 1;
    mgr.NewSequence().Append(Tw(a, 0.2f, 0.25f)).Append(Tw(a, 0.9f, 0.25f)).Append(Tw(a, 0.7f, 0.5f));
    mgr.Update(0.25f);
    EXPECT_FLOAT_EQ(a, 0.2f);
    mgr.Update(0.125f);
    // Halfway through the second tween: 0.2 + 0.7 * 0.5 = 0.55.
    EXPECT_FLOAT_EQ(a, 0.55f);
    // This step crosses the boundary at 0.5 and lands at 0.75, halfway through the third tween.
    // The second must still be brought to its end of 0.9, or the third would start from the wrong
    // value and miss 0.8.
    mgr.Update(0.375f);
    EXPECT_FLOAT_EQ(a, 0.8f);
    mgr.Update(0.25f);
    EXPECT_FLOAT_EQ(a, 0.7f);
}

TEST_F(SequenceTest, CallbacksFireOnceEvenWhenOneStepCrossesSeveral) {
    int done = 0;
    mgr.NewSequence()
        .AppendCallback(Mark("start"))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("mid"))
        .Append(Tw(a, 1, 0.5f))
        .InsertCallback(0.75f, Mark("inside"))
        .AppendCallback(Mark("end"))
        .OnDone([&] { ++done; });
    mgr.Update(10.0f); // one huge step over the whole sequence
    // The callbacks sit at 0, 0.5, 0.75 and 1.0, and one step must run them in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "mid", "inside", "end"}));
    EXPECT_EQ(a, 1.0f);
    // More updates after the end must neither fire a callback again nor repeat OnDone.
    Run(3, 0.5f);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, CallbacksFireInTimeOrderAcrossSmallSteps) {
    mgr.NewSequence().AppendInterval(0.2f).AppendCallback(Mark("a")).AppendInterval(0.2f).AppendCallback(
        Mark("b"));
    mgr.Update(0.1f);
    EXPECT_TRUE(events.empty());
    mgr.Update(0.1f); // exactly on the first callback's time
    EXPECT_EQ(events, std::vector<std::string>{"a"});
    // Two steps would reach the second callback at 0.4; the third leaves room for rounding in the
    // sums of 0.1 and would expose a repeat.
    Run(3, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTest, PrependIntervalAndDelayPostponeEverything) {
    // The interval moves the callback and the tween from 0 to 0.25, and the delay adds another
    // 0.25. The callback is therefore due at 0.5 and the tween runs from 0.5 to 0.75.
    mgr.NewSequence().AppendCallback(Mark("cb")).Append(Tw(a, 1, 0.25f)).PrependInterval(0.25f).Delay(0.25f);
    mgr.Update(0.25f);
    mgr.Update(0.125f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(a, 0.0f);
    mgr.Update(0.125f);
    EXPECT_EQ(events, std::vector<std::string>{"cb"});
    mgr.Update(0.25f);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, YoyoReversesTheWholeSequenceIncludingItsIntervals) {
    // A wiggle: 55 -> 25 -> 55 -> 25 in 0.1 s each, then a 1 s pause; back and forth forever.
    a = 55;
    SequenceHandle seq = mgr.NewSequence();
    seq.Append(Tw(a, 25, 0.125f)).Append(Tw(a, 55, 0.125f)).Append(Tw(a, 25, 0.125f)).AppendInterval(1.0f);
    seq.Loops(engine::kLoopForever, LoopMode::Yoyo);
    // Three tweens of 0.125 and the pause of 1.0 make one pass. In the backward pass a time t
    // shows what the forward pass had at 1.375 - t: at cycle + 1.0625 that is 0.3125, halfway
    // through the third tween, so 40.
    const float cycle = 1.375f;
    struct Probe {
        float time;
        float expected;
    };
    const Probe probes[] = {
        {0.0625f, 40},       {0.125f, 25},
        {0.25f, 55},         {0.375f, 25},
        {1.0f, 25},          {cycle + 0.5f, 25},    // backwards through the pause first
        {cycle + 1.0f, 25},  {cycle + 1.0625f, 40}, // then the wiggle in reverse
        {cycle + 1.25f, 25}, {cycle + 1.3125f, 40},
        {2 * cycle, 55},     {2 * cycle + 0.0625f, 40}, // and forwards again
    };
    float now = 0;
    for (const Probe& p : probes) {
        // Probe times are absolute while Update takes a step, so the probes must stay in ascending
        // order.
        mgr.Update(p.time - now);
        now = p.time;
        EXPECT_NEAR(a, p.expected, 1e-3f) << "at " << p.time;
    }
    EXPECT_TRUE(seq.IsAlive());
}

TEST_F(SequenceTest, RestartLoopsReturnToTheStartValuesEachCycle) {
    // A pulse 1 -> 0.5 -> 1, restarted three times.
    a = 1;
    int done = 0;
    mgr.NewSequence()
        .Append(Tw(a, 0.5f, 0.5f))
        .Append(Tw(a, 1, 0.5f))
        .AppendCallback(Mark("pass"))
        .Loops(3, LoopMode::Restart)
        .OnDone([&] { ++done; });
    std::vector<float> got;
    // Twelve steps of 0.25 cover three passes of one second. The pattern repeats only if the first
    // tween falls from 1 again in each pass.
    for (int i = 0; i < 12; ++i) {
        mgr.Update(0.25f);
        got.push_back(a);
    }
    const std::vector<float> expected = {0.75f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.75f, 1};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, CallbacksFireOncePerPassInYoyoAndRestartLoops) {
    struct Case {
        LoopMode mode;
        std::vector<std::string> expected;
    };
    // Sequence: cb0 at 0, tween 0..0.5, cb1 at 0.25, played 3 passes in 0.125 s steps.
    const Case cases[] = {
        {LoopMode::Restart, {"0", "1", "0", "1", "0", "1"}},
        {LoopMode::Yoyo, {"0", "1", "1", "0", "0", "1"}},
    };
    // In Yoyo the second pass runs backwards and meets cb1 before cb0. The third starts at cb0
    // again, which is why "0" appears twice in a row: once closing the backward pass and once
    // opening the forward one.
    for (const Case& c : cases) {
        TweenManager m;
        float v = 0;
        std::vector<std::string> log;
        auto seq = m.NewSequence();
        seq.AppendCallback([&] { log.push_back("0"); })
            .Append(m.To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f))
            .InsertCallback(0.25f, [&] { log.push_back("1"); })
            .Loops(3, c.mode);
        // Twenty steps make 2.5 s, well past the 1.5 s of three passes, so an extra firing would
        // show up in the log.
        for (int i = 0; i < 20; ++i)
            m.Update(0.125f);
        EXPECT_EQ(log, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    SequenceHandle inner = mgr.NewSequence();
    inner.AppendCallback(Mark("inner start")).Append(Tw(b, 1, 0.25f)).AppendCallback(Mark("inner end"));
    inner.Loops(2, LoopMode::Yoyo);
    SequenceHandle outer = mgr.NewSequence();
    outer.Append(Tw(a, 1, 0.25f)).Append(inner).AppendCallback(Mark("outer end"));
    // The inner sequence takes 0.25 per pass and plays two, so it fills 0.5 after the first
    // tween's 0.25.
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    inner.Kill(); // inner tweens belong to the sequence now: ignored
    mgr.Update(0.25f);
    EXPECT_EQ(a, 1.0f);
    // The first tween ends and the inner sequence begins at the same instant, so its opening
    // callback belongs to this update.
    EXPECT_EQ(events, std::vector<std::string>{"inner start"});
    mgr.Update(0.25f);
    EXPECT_EQ(b, 1.0f);
    mgr.Update(0.125f);
    EXPECT_FLOAT_EQ(b, 0.5f); // the inner yoyo plays back
    mgr.Update(0.125f);
    EXPECT_EQ(b, 0.0f);
    // The inner end callback fires once in each direction, and the backward pass closes with the
    // inner start callback before the parent moves on.
    EXPECT_EQ(events, (std::vector<std::string>{"inner start", "inner end", "inner end", "inner start",
                                                "outer end"}));
}

TEST_F(SequenceTest, KillByIdFromInsideItsOwnCallback) {
    // The last step of a fly-to-target sequence kills everything tagged with the item, itself included.
    int item = 0, done = 0;
    Tw(b, 5, 1.0f).Id(&item);
    mgr.NewSequence()
        .Append(Tw(a, 1, 0.25f))
        .AppendCallback([&] {
            events.push_back("land");
            // The kill arrives while the sequence is playing. "after" is due at the same time as
            // "land", yet it must be skipped, and OnDone with it.
            mgr.Kill(&item);
        })
        .AppendCallback(Mark("after"))
        .Id(&item)
        .OnDone([&] { ++done; });
    Run(4, 0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"land"});
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(b, 1.25f); // the other tween of the item stopped after one step
    EXPECT_EQ(mgr.ActiveCount(), 0u);
}

TEST_F(SequenceTest, CompletingFromInsideACallbackRunsTheRestOnce) {
    int id = 0, done = 0;
    mgr.NewSequence()
        .AppendCallback([&] {
            events.push_back("first");
            // Completion is requested from within the first callback. It must carry a to 1, run
            // "last" and OnDone, and leave nothing for the surrounding update to play a second
            // time. The 0.25 step alone would not reach the end of the one-second tween.
            mgr.Kill(&id, true);
        })
        .Append(Tw(a, 1, 1.0f))
        .AppendCallback(Mark("last"))
        .Id(&id)
        .OnDone([&] { ++done; });
    mgr.Update(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, KillWithoutCompletionSkipsRemainingCallbacks) {
    int id = 0, done = 0;
    SequenceHandle seq = mgr.NewSequence();
    seq.Append(Tw(a, 1, 0.5f)).AppendCallback(Mark("end")).Id(&id).OnDone([&] { ++done; });
    mgr.Update(0.25f);
    mgr.Kill(&id);
    Run(4, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(done, 0);
    // Killed at 0.25 of 0.5, the value stays halfway although another second has passed.
    EXPECT_FLOAT_EQ(a, 0.5f);
    // With completion the rest plays out at once.
    SequenceHandle second = mgr.NewSequence();
    second.Append(Tw(b, 1, 0.5f)).AppendCallback(Mark("end")).OnDone([&] { ++done; });
    mgr.Update(0.25f);
    second.Kill(true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, OnlyUnstartedTweensJoinAndOnlyUnstartedSequencesGrow) {
    TweenHandle running = Tw(a, 1, 1.0f);
    mgr.Update(0.25f);
    SequenceHandle seq = mgr.NewSequence();
    seq.Append(running); // already running: refused, it keeps running on its own
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_TRUE(running.IsAlive());
    seq.Append(seq); // itself: refused
    TweenHandle t = Tw(b, 1, 0.5f);
    seq.Append(t);
    // The handle is still alive here, but its tween already has a parent.
    mgr.NewSequence().Append(t); // already in a sequence: refused
    mgr.Update(0.25f);
    seq.Append(Tw(b, 9, 0.5f)); // started sequence: refused (that tween runs alone)
    // Only t counts. Had the late tween been accepted, the length would be 1.0.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    // Two steps of 0.25 have moved the refused tween to 0.5, so the refusal neither stopped it nor
    // stepped it twice.
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, ZeroLengthSequenceRunsItsCallbacksAndCompletes) {
    int done = 0;
    mgr.NewSequence().AppendCallback(Mark("only")).Append(Tw(a, 3, 0)).OnDone([&] { ++done; });
    // Everything lies at time 0, so a step of zero is enough to play the sequence and finish it.
    mgr.Update(0.0f);
    EXPECT_EQ(events, std::vector<std::string>{"only"});
    EXPECT_EQ(a, 3.0f);
    EXPECT_EQ(done, 1);
}

} // namespace
