#include "engine/tween/TweenElement.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tween_detail {

namespace {
// A step longer than this many cycles skips the cycles in between (only reachable with absurd steps).
constexpr int kMaxCyclesPerStep = 1000;
} // namespace

Element::Element(TweenManager& manager, double duration_)
    : duration(std::max(0.0, duration_)), manager_(manager), slot_(manager.AcquireSlot(this)) {}

Element::~Element() {
    manager_.ReleaseSlot(slot_);
}

int Element::LoopCount() const {
    if (loops < 0)
        return nested ? 1 : std::numeric_limits<int>::max();
    return std::max(1, loops);
}

double Element::TotalTime() const {
    if (duration <= 0)
        return delay;
    if (Endless())
        return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * LoopCount();
}

double Element::CurrentCycleEnd() const {
    if (duration <= 0)
        return delay;
    const double t = std::max(0.0, elapsed - delay);
    const double cycle = t > 0 ? std::ceil(t / duration) - 1 : 0;
    return std::min(TotalTime(), delay + (cycle + 1) * duration);
}

void Element::Advance(double from, double to, bool includeFrom, StepContext& ctx) {
    const double total = TotalTime();
    from = std::min(from, total);
    to = std::min(to, total);
    if (to >= from) {
        AdvanceForward(from - delay, to - delay, includeFrom, ctx);
    } else {
        AdvanceBackward(from - delay, to - delay, includeFrom, ctx);
    }
}

void Element::RenderDirected(int cycle, double from, double to, bool includeFrom, StepContext& ctx) {
    if (from == to && !includeFrom)
        return; // already shown at this position
    if (loopMode == LoopMode::Yoyo && (cycle & 1)) {
        RenderCycle(cycle, duration - from, duration - to, includeFrom, ctx);
    } else {
        RenderCycle(cycle, from, to, includeFrom, ctx);
    }
}

void Element::AdvanceForward(double a, double b, bool includeFrom, StepContext& ctx) {
    if (b < 0)
        return; // still waiting out the delay
    if (a < 0) {
        a = 0;
        includeFrom = true;
    }
    if (!started) {
        started = true;
        Start(ctx);
        if (ctx.Stopped())
            return;
    }
    const int count = LoopCount();
    if (duration <= 0) {
        if (includeFrom)
            RenderCycle(0, 0, 0, true, ctx);
    } else {
        const double d = duration;
        // A position exactly on a cycle boundary belongs to the cycle it ends.
        // Most steps stay in the cycle of the last step: that check needs no division.
        const double hintBase = hintCycle_ * d;
        int last = 0;
        if (b > hintBase && b <= hintBase + d && hintCycle_ < count) {
            last = hintCycle_;
        } else if (b > 0) {
            last = static_cast<int>(std::min<double>(std::ceil(b / d) - 1, count - 1));
        }
        hintCycle_ = last;
        const double lastBase = last * d;
        int first = last;
        if (a < lastBase || (a == lastBase && last > 0)) {
            first = a > 0 ? static_cast<int>(std::min<double>(std::ceil(a / d) - 1, count - 1)) : 0;
        }
        if (last - first > kMaxCyclesPerStep) {
            first = last - 1;
            a = first * d;
        }
        for (int k = first; k <= last; ++k) {
            const double base = k * d;
            const bool newPass = k > first;
            if (newPass) {
                ResetPass();
                if (loopMode != LoopMode::Yoyo)
                    Rewind(ctx);
            }
            RenderDirected(k, newPass ? 0.0 : a - base, std::min(b - base, d), newPass || includeFrom, ctx);
            if (ctx.Stopped())
                return;
        }
    }
    const bool reachedEnd = duration <= 0 || (!Endless() && b >= static_cast<double>(duration) * count);
    if (reachedEnd && !doneFired && !ctx.silent) {
        doneFired = true;
        if (onDone)
            onDone();
    }
}

void Element::AdvanceBackward(double a, double b, bool includeFrom, StepContext& ctx) {
    if (a < 0 || !started)
        return; // nothing of this element was shown yet
    if (duration <= 0) {
        if (b < 0)
            Rewind(ctx); // played back to before it
        return;
    }
    if (b < 0)
        b = 0;
    const double d = duration;
    const int count = LoopCount();
    // Going backwards a position on a boundary belongs to the cycle it starts.
    const int first = static_cast<int>(std::min<double>(std::floor(a / d), count - 1));
    int last = static_cast<int>(std::min<double>(std::floor(b / d), count - 1));
    if (first - last > kMaxCyclesPerStep)
        last = first - 1;
    for (int k = first; k >= last; --k) {
        const double base = k * d;
        const bool newPass = k < first;
        if (newPass) {
            ResetPass();
            if (loopMode != LoopMode::Yoyo) {
                // Entering a restart cycle from its end: show that end without reporting anything.
                const bool wasSilent = ctx.silent;
                ctx.silent = true;
                RenderCycle(k, 0, d, true, ctx);
                ctx.silent = wasSilent;
            }
        }
        RenderDirected(k, newPass ? d : a - base, std::max(b - base, 0.0), newPass || includeFrom, ctx);
        if (ctx.Stopped())
            return;
    }
}

} // namespace engine::tween_detail
