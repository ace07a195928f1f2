#pragma once
// Internals of the tween timeline, shared by the manager and its handles. Game code uses TweenManager,
// TweenHandle and SequenceHandle instead.
//
// Every element (value tween or sequence) lives on its own time line: an optional delay, then `loops` cycles
// of `duration` seconds. Advance() walks that time line from one position to another (forwards, or
// backwards while a parent sequence plays in reverse), cycle by cycle, so callbacks placed in between fire
// exactly once per pass however large the step is.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

enum class LoopMode : uint8_t {
    Restart,     // every cycle starts again from the start value
    Yoyo,        // odd cycles play backwards (a sequence reverses with all its intervals)
    Incremental, // every cycle continues from where the last one ended (value tweens; sequences restart)
};

inline constexpr int kLoopForever = -1;

// How a position shake moves.
struct ShakeSettings {
    Vec3 strength{1, 1, 0}; // largest offset per axis
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees (0..180) a new direction may stray from straight back
    bool fadeOut = true;    // offsets shrink to nothing towards the end
};

namespace tween_detail {

class Element;

// State of one top-level step. A callback may kill the element being stepped; the walk stops at once then.
struct StepContext {
    const Element* root = nullptr;
    bool silent = false; // set while jumping over a cycle: nothing is reported
    bool Stopped() const;
};

class Element {
public:
    Element(TweenManager& manager, double duration);
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Fields read on every step come first, so a step touches few cache lines.
    // Settings (timing ones are locked once the element has started or joined a sequence).
    double delay = 0;
    double duration = 0;
    double elapsed = 0; // top level only: position on its own time line
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    bool unscaled = false;

    // Run state.
    bool started = false;           // start values captured
    bool doneFired = false;         // onDone ran (once per pass of a parent sequence)
    bool nested = false;            // owned by a sequence
    bool dead = false;              // killed or finished: handles report it gone
    bool killRequested = false;     // a kill arrived while the element was being stepped
    bool completeAfterStep = false; // completion asked for from inside the element's own step
    bool everStepped = false;
    bool inStep = false;
    bool completing = false;
    bool relative = false; // value tweens: the end value is an offset from the start value

    Easing ease;
    std::function<void()> onUpdate;
    std::function<void()> onDone;
    const void* id = nullptr;
    const void* target = nullptr; // what it animates, when known (a node): its death kills the tween

    // Cycles to play; an endless loop inside a sequence plays once.
    int LoopCount() const;
    bool Endless() const { return loops < 0 && !nested && duration > 0; }
    // Delay plus all cycles; infinity for an endless loop.
    double TotalTime() const;
    // Position where the current cycle ends (used to complete an endless loop).
    double CurrentCycleEnd() const;

    // Walks the time line from `from` to `to` (element time, may lie outside [0, TotalTime]).
    // `includeFrom`: things placed exactly at `from` still count (the first step of a pass).
    void Advance(double from, double to, bool includeFrom, StepContext& ctx);
    // Puts the target back to the element's start values (a parent sequence restarting).
    virtual void Rewind(StepContext& ctx) = 0;
    // A parent sequence begins a new pass: completion may be reported again.
    virtual void ResetPass() { doneFired = false; }
    virtual bool IsSequence() const { return false; }

    TweenManager& manager() const { return manager_; }
    uint32_t slot() const { return slot_; }

protected:
    // Captures start values on the first step that reaches the element.
    virtual void Start(StepContext& ctx) = 0;
    // Renders cycle `cycle` from cycle-local time `from` to `to` (to < from: playing backwards).
    virtual void RenderCycle(int cycle, double from, double to, bool includeFrom, StepContext& ctx) = 0;

    void FireUpdate(StepContext& ctx) const {
        if (onUpdate && !ctx.silent)
            onUpdate();
    }

private:
    void AdvanceForward(double a, double b, bool includeFrom, StepContext& ctx);
    void AdvanceBackward(double a, double b, bool includeFrom, StepContext& ctx);
    void RenderDirected(int cycle, double from, double to, bool includeFrom, StepContext& ctx);

    TweenManager& manager_;
    uint32_t slot_;
    int hintCycle_ = 0; // cycle of the last forward step
};

inline bool StepContext::Stopped() const {
    return root->killRequested;
}

} // namespace tween_detail
} // namespace engine
