#pragma once
// Callback slots for SDK notifications. A slot holds one callback (Set replaces) or a list (Add
// appends); each callback may be tied to the lifetime of its owner, so a handler registered by a scene
// component that has since been destroyed is skipped and dropped, never called.
// Main thread only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Korvane {

// Who a callback belongs to: the whole process (default) or an object held by a shared_ptr.
class Lifetime {
public:
    Lifetime() = default;
    template <class T> Lifetime(const std::shared_ptr<T>& owner) : token(owner), bound(owner != nullptr) {}
    template <class T> Lifetime(const std::weak_ptr<T>& owner) : token(owner), bound(true) {}

    bool Alive() const { return !bound || !token.expired(); }

private:
    std::weak_ptr<const void> token;
    bool bound = false;
};

template <class... Args> class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    // Replaces every callback with this one (an empty function clears the slot).
    void Set(Fn fn, Lifetime owner = {}) {
        entries.clear();
        Add(std::move(fn), std::move(owner));
    }
    void Add(Fn fn, Lifetime owner = {}) {
        if (fn)
            entries.push_back(Entry{nextId++, std::move(fn), std::move(owner)});
    }
    void Clear() { entries.clear(); }
    bool IsSet() const {
        return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.owner.Alive(); });
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.owner.Alive(); }));
    }

    // Calls every live callback in registration order. Callbacks added while this runs are called from
    // the next notification on; a callback removed while this runs is not called.
    void Invoke(const Args&... args) {
        Prune();
        auto snapshot = entries;
        for (auto& e : snapshot) {
            if (!Contains(e.id) || !e.owner.Alive())
                continue;
            e.fn(args...);
        }
        Prune();
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
        Lifetime owner;
    };
    bool Contains(uint64_t id) const {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    void Prune() {
        std::erase_if(entries, [](const Entry& e) { return !e.owner.Alive(); });
    }

    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

} // namespace Korvane
