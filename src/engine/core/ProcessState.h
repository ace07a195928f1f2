#pragma once
// The one list of process-wide state: single instances, static facades and "current object" slots.
// Each holder registers, where its state lives, how to put that state back as it is when the process
// starts; ResetAll does so for all of them, in order. The game's shutdown and every test fixture call
// ResetAll, so nothing one run leaves behind (a text measurer over a destroyed backend, a listener of
// a dead object, a replaced clock) reaches the next.
//
//     State& TheState() {
//         static State state;
//         static const bool kept = ProcessState::Register("engine::Screen", [] { TheState() = {}; },
//                                                         ResetOrder::kEngine);
//         (void)kept;
//         return state;
//     }
//
// Holders register on first use (what was never used is still as it started). ResetAll is meant for
// moments when no scene world is alive: before a fixture builds its world and after it has destroyed it.
// The current World and EventSystem are tracked by those objects themselves and are not listed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reset order, lowest first: the higher layers go before what they use, as destructors would.
namespace ResetOrder {
inline constexpr int kScene = 100;      // slots pointing at scene components (window manager, board, ...)
inline constexpr int kGame = 200;       // the game's managers and hooks
inline constexpr int kServices = 300;   // SDK and audio services, plain single instances
inline constexpr int kFoundation = 400; // events, random sources, tables
inline constexpr int kEngine = 500;     // tweens, text measuring, input, time, screen, resources, prefs
} // namespace ResetOrder

class ProcessState {
public:
    using ResetFn = std::function<void()>;

    // Adds a holder (each registers once, from the initialiser of a static: hence the true it returns).
    // Names are for reading; two holders may share one. Any thread.
    static bool Register(std::string name, ResetFn reset, int order);
    // Removes the holders of that name (tests that register their own); false when there was none.
    static bool Unregister(std::string_view name);
    // Every registered holder back to its start-up state: lower order first, equal orders in the order
    // they registered. Holders first used during the pass are fresh already. Main thread.
    static void ResetAll();
    // The registered names in reset order.
    static std::vector<std::string> Names();
};

} // namespace engine
