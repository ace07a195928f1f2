/*
 * Maps each event name to an immutable, shared list of listeners whose C++ type carries the
 * payload types. Listen and Remove put a changed copy in the table instead of editing the list,
 * which lets Dispatcher walk its snapshot while listeners add or remove others. A dynamic_cast to
 * the expected list type is the payload check in all three. A name stays in the table only while
 * it has listeners, so Contains and ListenerCount agree.
 */
#pragma once
// The red-packet layer's own publish/subscribe dispatcher, beside the global one: a name raised here
// never reaches a global listener, nor the other way round. Same rules as GlobalEvent: one payload
// shape per name (fixed by its first listener), listeners run in the order they were added, a raise
// runs the listeners that stood when it began. Main thread only.
//
//   RBEventManager::Addlistener(RBEvents::RB_Refresh, this, &RBInfoRoot::RefreshRedBagNum);
//   RBEventManager::Dispatcher(RBEvents::RB_Refresh);
//   RBEventManager::RemoveTarget(this); // this owner's listeners only
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/events/GlobalDelegate.h"
#include "foundation/events/GlobalEvent.h"

namespace rbdetail {

// Type-erased face of a list, so that one map can hold lists of different payload shapes and
// RemoveTarget can work without knowing them. All its methods are const, because a list in the
// table may be shared with a running raise.
class ListBase {
public:
    virtual ~ListBase() = default;
    virtual size_t Count() const = 0;
    virtual std::string Shape() const = 0;
    // A copy without the listeners of `owner` (null when none is left).
    virtual std::shared_ptr<const ListBase> Without(const void* owner) const = 0;
    virtual bool Has(const void* owner) const = 0;
};

// The payload types are part of the class, so List<> and List<bool> are unrelated types and a cast
// between them gives null. That is how a wrong shape is found.
template <class... Args> class List final : public ListBase {
public:
    std::vector<QevEvents::GlobalDelegate<Args...>> items;
    size_t Count() const override { return items.size(); }
    std::string Shape() const override { return QevEvents::detail::ShapeText<Args...>(); }
    bool Has(const void* owner) const override {
        for (const auto& cb : items)
            if (cb.owner() == owner)
                return true;
        return false;
    }
    // Keeps the remaining listeners in their order. Returning null instead of an empty list tells
    // the caller to erase the name.
    std::shared_ptr<const ListBase> Without(const void* owner) const override {
        auto rest = std::make_shared<List>();
        for (const auto& cb : items)
            if (cb.owner() != owner)
                rest->items.push_back(cb);
        if (rest->items.empty())
            return nullptr;
        return rest;
    }
};

using Ptr = std::shared_ptr<const ListBase>;
std::map<std::string, Ptr, std::less<>>& Table();

} // namespace rbdetail

class RBEventManager {
public:
    template <class O, class H> static bool Addlistener(std::string_view name, O* owner, H handler) {
        return Listen(name, QevEvents::Callback(owner, handler));
    }
    template <class... Args>
    static bool Addlistener(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb) {
        return Listen(name, cb);
    }
    template <class O, class H> static bool Removelistener(std::string_view name, O* owner, H handler) {
        return Remove(name, QevEvents::Callback(owner, handler));
    }
    template <class... Args>
    static bool Removelistener(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb) {
        return Remove(name, cb);
    }
    template <class... A> static bool Dispatcher(std::string_view name, A&&... payload);

    // Drops the listeners that belong to `owner`, in every name; other owners' listeners stay.
    static void RemoveTarget(const void* owner);
    // A typed pointer such as `this` picks this template, which turns it into the key that
    // delegates are compared by. A plain const void* picks the overload above, since a
    // non-template wins an equal match.
    template <class O> static void RemoveTarget(const O* owner) { RemoveTarget(QevEvents::OwnerKey(owner)); }
    static void RemoveAll() { rbdetail::Table().clear(); }
    static void Dispose() { RemoveAll(); }

    static bool Contains(std::string_view name) { return rbdetail::Table().contains(name); }
    static size_t ListenerCount(std::string_view name) {
        auto& t = rbdetail::Table();
        auto it = t.find(name);
        return it == t.end() ? 0 : it->second->Count();
    }

    template <class... Args>
    static bool Listen(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb);
    template <class... Args>
    static bool Remove(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb);
};

// True means the callback is registered, now or from before. False means the name already has
// listeners of another payload shape, and the table is left unchanged.
template <class... Args>
bool RBEventManager::Listen(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb) {
    using L = rbdetail::List<Args...>;
    auto& table = rbdetail::Table();
    auto it = table.find(name);
    if (it == table.end()) {
        auto list = std::make_shared<L>();
        list->items.push_back(cb);
        table.emplace(std::string(name), std::move(list));
        return true;
    }
    const auto* typed = dynamic_cast<const L*>(it->second.get());
    if (!typed) {
        engine::Log::Error("Linsten: {} Error,You Must linsten Same Signed Function", name);
        return false;
    }
    for (const auto& have : typed->items)
        if (have == cb)
            return true; // the same callback twice is one registration
    // Copy, extend, swap: a raise that is running holds the old list, so the new listener first
    // hears the next raise.
    auto longer = std::make_shared<L>(*typed);
    longer->items.push_back(cb);
    it->second = std::move(longer);
    return true;
}

// Removing what is not there counts as success, for an unknown name and for an unknown callback
// alike. Only a payload shape that differs from the registered one gives false.
template <class... Args>
bool RBEventManager::Remove(std::string_view name, const QevEvents::GlobalDelegate<Args...>& cb) {
    using L = rbdetail::List<Args...>;
    auto& table = rbdetail::Table();
    auto it = table.find(name);
    if (it == table.end())
        return true;
    const auto* typed = dynamic_cast<const L*>(it->second.get());
    if (!typed)
        return false;
    auto shorter = std::make_shared<L>(*typed);
    std::erase_if(shorter->items, [&](const auto& have) { return have == cb; });
    // Erasing the emptied name also frees its payload shape, so the next first listener may fix a
    // different one.
    if (shorter->items.empty())
        table.erase(it);
    else
        it->second = std::move(shorter);
    return true;
}

// The list type is built from the arguments of this call, so they must match the listeners' shape:
// raising a name without a payload looks for List<>, and listeners that take a bool then make it
// fail with a log line. A name nobody listens to returns true.
template <class... A> bool RBEventManager::Dispatcher(std::string_view name, A&&... payload) {
    using L = rbdetail::List<QevEvents::detail::Payload<A>...>;
    auto& table = rbdetail::Table();
    auto it = table.find(name);
    if (it == table.end())
        return true;
    // This shared pointer keeps the list alive and unchanged until the loop ends, even if a
    // listener removes itself or clears the whole table. A listener removed during the raise is
    // therefore still called this once.
    rbdetail::Ptr snapshot = it->second;
    const auto* typed = dynamic_cast<const L*>(snapshot.get());
    if (!typed) {
        engine::Log::Error("RBEventManager: \"{}\" raised with payload {} but its listeners take {}", name,
                           QevEvents::detail::ShapeText<QevEvents::detail::Payload<A>...>(),
                           snapshot->Shape());
        return false;
    }
    // The payload is stored once and handed to each listener as const, so no listener can move it
    // away from the next.
    const std::tuple<QevEvents::detail::Payload<A>...> args(std::forward<A>(payload)...);
    for (const auto& cb : typed->items)
        std::apply(cb, args);
    return true;
}
