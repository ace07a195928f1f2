#pragma once
// Delayed calls of the game flow, keyed by owner and name, on the frame clock.
//
// The board and the level flow schedule everything that waits (removal delays, the fall check, the
// end of a ball's flight or fall, the result dialogs) through this interface, so that the same code
// runs on the engine's scheduler in the window and on FrameScheduler headless. Semantics of both:
// a call never runs inside the call that schedules it, even with delay 0; calls due in the same frame
// run in order of due time, then in the order they were scheduled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IGameTimers {
public:
    virtual ~IGameTimers() = default;
    virtual void Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn) = 0;
    virtual void CancelInvoke(const void* owner) = 0;
    virtual void CancelInvoke(const void* owner, std::string_view name) = 0;
    virtual bool IsInvoking(const void* owner, std::string_view name) const = 0;
    // Game time in seconds and the number of the frame being run.
    virtual double Time() const = 0;
    virtual int64_t FrameCount() const = 0;
};

// Fixed-step clock with its own queue of delayed calls. Frame f runs at time f * frameTime; frame 0 is
// the state before the first step.
class FrameScheduler final : public IGameTimers {
public:
    explicit FrameScheduler(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

    void Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn) override;
    void CancelInvoke(const void* owner) override;
    void CancelInvoke(const void* owner, std::string_view name) override;
    bool IsInvoking(const void* owner, std::string_view name) const override;
    double Time() const override { return static_cast<double>(frame_) * frameTime_; }
    int64_t FrameCount() const override { return frame_; }

    // Starts the next frame (the clock moves on by one step).
    void BeginFrame() { ++frame_; }
    // Runs the calls due in the current frame that were scheduled before this phase began.
    void RunDue();
    void Step() {
        BeginFrame();
        RunDue();
    }
    bool HasPending() const { return live_ > 0; }
    // The first frame after the current one in which a pending call is due; -1 when none is pending.
    int64_t NextDueFrame() const;
    // Moves the clock to frame - 1 without running anything, so that the next Step runs `frame`.
    // Only valid when no call is due before `frame`.
    void SkipToBefore(int64_t frame);
    double frameTime() const { return frameTime_; }

private:
    struct Entry {
        double due = 0;
        uint64_t seq = 0;
        const void* owner = nullptr;
        std::string name;
        std::function<void()> fn;
        bool cancelled = false;
    };
    static bool Later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    void PopFront();
    void DropCancelledFront();
    bool Due(const Entry& e) const;

    double frameTime_;
    int64_t frame_ = 0;
    uint64_t nextSeq_ = 1;
    size_t live_ = 0;
    std::vector<Entry> heap_; // min-heap on (due, seq); cancelled entries stay until popped
    std::unordered_map<const void*, int> pendingByOwner_;
};
