#pragma once
// Waiting routines: C++20 coroutines run by a RoutineRunner, one step per frame phase.
//
//     Routine Blink(Node* n) {
//         for (int i = 0; i < 3; ++i) {
//             n->SetActive(false);
//             co_await WaitSeconds(0.5f);
//             n->SetActive(true);
//             co_await NextFrame();
//         }
//     }
//     component.StartRoutine(Blink(node));
//
// Rules:
// - Start runs the routine at once up to its first co_await (like a plain call would).
// - WaitSeconds / WaitSecondsRealtime / WaitUntil are checked in the runner's routine phase (once per
//   frame, after the delayed calls), never in the phase in which they were awaited. WaitSeconds(0) awaited
//   in Update resumes in the same frame's routine phase; awaited inside a routine step, in the next frame.
// - NextFrame resumes in the routine phase of a later frame than the one it was awaited in.
// - EndOfFrame resumes in the runner's end-of-frame phase (after the systems such as tweens); awaited during
//   that phase it waits for the next frame's.
// - co_await of another Routine runs it as a nested step; the caller continues when it finishes.
// - Stop destroys the coroutine frame (its locals are destroyed); a routine that stops itself is destroyed
//   when it next suspends.
// - Pause holds a routine where it stands. Resume continues it inside the Resume call, as if its pending
//   wait had just finished (the command queue relies on this). Resume of a routine that is not paused, or
//   that is running at that moment, only clears the pause.
// - An exception escaping a routine ends that routine and is logged; it does not reach the frame loop.
// Write routines as member functions or functions taking parameters (copied into the coroutine frame).
// A capturing lambda keeps its captures in the lambda object, which must then outlive the routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace engine {

class RoutineRunner;

namespace detail {
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

// The pending wait of one running routine, shared by its nested steps.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;   // Seconds / RealSeconds
    int64_t frame = 0;  // NextFrame: frame in which it was awaited
    uint64_t phase = 0; // phase serial at which it was awaited
    std::function<bool()> predicate;
    std::coroutine_handle<> resumePoint; // innermost suspended coroutine
    const RoutineRunner* runner = nullptr;
    bool failed = false;
};
} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineWait* wait = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // `co_await Child();` inside a routine: runs the child to completion as a nested step.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitables. They only work inside an engine::Routine.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Seconds of unscaled time (keeps counting at time scale 0).
struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Checked once per routine phase until it returns true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Handle of a started routine; stays safe to use after the routine ended (then it refers to nothing).
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine up to its first wait. Returns an empty handle for an empty routine.
    RoutineHandle Start(const void* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    void StopEverything();
    void Pause(RoutineHandle handle);
    void Resume(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const; // started and not yet finished or stopped
    bool IsPaused(RoutineHandle handle) const;
    size_t count() const { return entries_.size(); }
    size_t CountOwnedBy(const void* owner) const;

    // The World calls these once per frame (routine phase, then end-of-frame phase).
    void RunPhase();
    void RunEndOfFrame();
    // Serials of the latest phases; a wait is first checked in a later phase than the one it was awaited in.
    uint64_t phaseSerial() const { return phaseSerial_; }
    uint64_t endSerial() const { return endSerial_; }

private:
    struct Entry {
        uint64_t id = 0;
        const void* owner = nullptr;
        Routine routine;
        detail::RoutineWait wait;
        bool paused = false;
        bool running = false;
        bool stopRequested = false;
    };
    bool IsDue(const Entry& e) const;
    void Step(uint64_t id);
    void Erase(uint64_t id);

    std::map<uint64_t, std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t phaseSerial_ = 1;
    uint64_t endSerial_ = 1;
};

} // namespace engine
