#pragma once
// A listener callback: an owner object and one of its handlers. Two callbacks made separately for the
// same handler on the same owner are equal, so a screen can remove by a freshly made callback.
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace QevEvents {

// Which handler a callback calls: a member function, a free function or a handler named by its owner.
class HandlerId {
public:
    template <class Fn> static HandlerId FromPointer(Fn fn) {
        static_assert(std::is_trivially_copyable_v<Fn>);
        HandlerId id{typeid(Fn)};
        id.bytes.resize(sizeof(Fn));
        std::memcpy(id.bytes.data(), &fn, sizeof(Fn));
        return id;
    }
    static HandlerId FromName(std::string_view name) {
        HandlerId id{typeid(NamedTag)};
        id.bytes.assign(name);
        return id;
    }
    bool operator==(const HandlerId&) const = default;

private:
    struct NamedTag {};
    explicit HandlerId(const std::type_info& t) : kind(t) {}
    std::type_index kind;
    std::string bytes;
};

// The same object reached through different base classes keeps one identity.
template <class O> const void* OwnerKey(const O* owner) {
    if constexpr (std::is_polymorphic_v<O>) {
        return owner ? dynamic_cast<const void*>(owner) : nullptr;
    } else {
        return static_cast<const void*>(owner);
    }
}

// A callback taking the payload values Args (plain value types, e.g. bool, int, std::string).
template <class... Args> class GlobalDelegate {
    static_assert(sizeof...(Args) <= 5, "at most five payload values");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...), "payload types are plain values");

public:
    using Function = std::function<void(const Args&...)>;

    GlobalDelegate(const void* owner, HandlerId handler, Function fn)
        : owner_(owner), handler_(std::move(handler)), fn_(std::move(fn)) {}

    // A handler named by its owner, for lambdas: equality is (owner, name).
    template <class F> static GlobalDelegate Named(const void* owner, std::string_view name, F&& fn) {
        return GlobalDelegate(owner, HandlerId::FromName(name), Function(std::forward<F>(fn)));
    }

    void operator()(const Args&... args) const { fn_(args...); }
    const void* owner() const { return owner_; }

    friend bool operator==(const GlobalDelegate& a, const GlobalDelegate& b) {
        return a.owner_ == b.owner_ && a.handler_ == b.handler_;
    }

private:
    const void* owner_;
    HandlerId handler_;
    Function fn_;
};

namespace detail {
template <class P>
concept PayloadParam = !(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>);
}

// Callback(this, &UIMain::OnGameStart): the payload types follow the handler's parameters.
template <class O, class T, class... P>
requires std::derived_from<O, T> &&
    (detail::PayloadParam<P>&&...)GlobalDelegate<std::decay_t<P>...> Callback(O* owner,
                                                                              void (T::*handler)(P...)) {
    T* target = owner;
    return {OwnerKey(owner), HandlerId::FromPointer(handler),
            [target, handler](const std::decay_t<P>&... args) { (target->*handler)(args...); }};
}

template <class O, class T, class... P>
requires std::derived_from<O, T> &&(detail::PayloadParam<P>&&...)
    GlobalDelegate<std::decay_t<P>...> Callback(const O* owner, void (T::*handler)(P...) const) {
    const T* target = owner;
    return {OwnerKey(owner), HandlerId::FromPointer(handler),
            [target, handler](const std::decay_t<P>&... args) { (target->*handler)(args...); }};
}

template <class... P>
requires(detail::PayloadParam<P>&&...) GlobalDelegate<std::decay_t<P>...> Callback(void (*handler)(P...)) {
    return {nullptr, HandlerId::FromPointer(handler),
            [handler](const std::decay_t<P>&... args) { handler(args...); }};
}

} // namespace QevEvents
