#pragma once
// A list of listeners for a widget event (a click, a new value). Listeners added at run time are not
// copied with the widget: a copied window must be wired again, and never reports to the original's
// listeners.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order added. Listeners may add or remove listeners meanwhile; the
    // call goes to those present when it started.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (e.fn)
                e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

} // namespace engine::ui
