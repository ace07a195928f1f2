#pragma once
// The one process-wide publish/subscribe dispatcher keyed by event name. Main thread only.
//
//   GlobalEvent::Addlistener(GlobalEvents::Game_Start, this, &UIMain::OnGameStart);
//   GlobalEvent::Dispatcher(GlobalEvents::ShowGuidePanel, true);
//   GlobalEvent::Removelistener(GlobalEvents::Game_Start, this, &UIMain::OnGameStart);
//
// Every name carries one payload shape, fixed by its first listener. Using a name with another shape
// is a programming error: it is logged, the call returns false and changes or runs nothing. Every
// other call returns true.
#include "engine/core/Log.h"
#include "foundation/events/GlobalDelegate.h"
#include "foundation/utils/TypeName.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace QevEvents {

namespace detail {

// The parameter shape of one name's listeners, as a readable text for error lines.
template <class T> std::string TypeLabel() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        return QevUtils::detail::ShortTypeName(typeid(T));
    }
}
template <class... Args> std::string ShapeText() {
    std::string text;
    ((text += (text.empty() ? "" : ", "), text += TypeLabel<Args>()), ...);
    return "(" + text + ")";
}

class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    virtual size_t Count() const = 0;
    virtual std::string Shape() const = 0;
};

// Lists are never changed in place: every change stores a new list, so a raise that holds the old one
// keeps running exactly the listeners that stood when it began.
template <class... Args> class ListenerList final : public ListenerListBase {
public:
    std::vector<GlobalDelegate<Args...>> items;
    size_t Count() const override { return items.size(); }
    std::string Shape() const override { return ShapeText<Args...>(); }
};

using ListPtr = std::shared_ptr<const ListenerListBase>;

const ListPtr* Find(std::string_view name);
void Store(std::string_view name, ListPtr list);
void Erase(std::string_view name);
void EraseAll();

// String-like payload values travel as std::string, everything else as its plain value type.
template <class T>
using Payload =
    std::conditional_t<std::is_convertible_v<const T&, std::string_view>, std::string, std::decay_t<T>>;

} // namespace detail

class GlobalEvent {
public:
    template <class... Args>
    static bool Addlistener(std::string_view name, const GlobalDelegate<Args...>& cb) {
        return Listen(name, cb);
    }
    template <class O, class H> static bool Addlistener(std::string_view name, O* owner, H handler) {
        return Listen(name, Callback(owner, handler));
    }
    template <class... Args>
    static bool Removelistener(std::string_view name, const GlobalDelegate<Args...>& cb) {
        return Remove(name, cb);
    }
    template <class O, class H> static bool Removelistener(std::string_view name, O* owner, H handler) {
        return Remove(name, Callback(owner, handler));
    }
    // Adds (`on`) or removes the listener: screens switch their whole set with one list of names.
    template <class O, class H> static bool SetListener(bool on, std::string_view name, O* owner, H handler) {
        return on ? Addlistener(name, owner, handler) : Removelistener(name, owner, handler);
    }

    // Runs every listener of the name, in registration order, with copies of the payload values.
    // Errors thrown by a listener are not caught: they end the raise and reach the raiser.
    template <class... A> static bool Dispatcher(std::string_view name, A&&... payload);

    // Empties the registry.
    static void Dispose() { detail::EraseAll(); }

    // Inspection, for tests and diagnostics.
    static bool Contains(std::string_view name) { return detail::Find(name) != nullptr; }
    static size_t ListenerCount(std::string_view name) {
        const auto* list = detail::Find(name);
        return list ? (*list)->Count() : 0;
    }

    template <class... Args> static bool Listen(std::string_view name, const GlobalDelegate<Args...>& cb);
    template <class... Args> static bool Remove(std::string_view name, const GlobalDelegate<Args...>& cb);

private:
    template <class... Args> static const detail::ListenerList<Args...>* Typed(const detail::ListPtr& list) {
        return dynamic_cast<const detail::ListenerList<Args...>*>(list.get());
    }
};

template <class... Args> bool GlobalEvent::Listen(std::string_view name, const GlobalDelegate<Args...>& cb) {
    using List = detail::ListenerList<Args...>;
    const detail::ListPtr* stored = detail::Find(name);
    if (!stored) {
        auto list = std::make_shared<List>();
        list->items.push_back(cb);
        detail::Store(name, std::move(list));
        return true;
    }
    const List* typed = Typed<Args...>(*stored);
    if (!typed) {
        engine::Log::Error("GlobalEvent: listener for \"{}\" takes {} but the name's listeners take {}", name,
                           detail::ShapeText<Args...>(), (*stored)->Shape());
        return false;
    }
    // A list holding exactly this callback stays as it is; a longer list gets it appended again.
    if (typed->items.size() == 1 && typed->items.front() == cb)
        return true;
    auto longer = std::make_shared<List>(*typed);
    longer->items.push_back(cb);
    detail::Store(name, std::move(longer));
    return true;
}

template <class... Args> bool GlobalEvent::Remove(std::string_view name, const GlobalDelegate<Args...>& cb) {
    using List = detail::ListenerList<Args...>;
    const detail::ListPtr* stored = detail::Find(name);
    if (!stored)
        return true;
    const List* typed = Typed<Args...>(*stored);
    if (!typed) {
        engine::Log::Error("GlobalEvent: cannot remove a {} listener from \"{}\", whose listeners take {}",
                           detail::ShapeText<Args...>(), name, (*stored)->Shape());
        return false;
    }
    const auto& items = typed->items;
    for (size_t i = items.size(); i-- > 0;) {
        if (!(items[i] == cb))
            continue;
        if (items.size() == 1) {
            detail::Erase(name);
            return true;
        }
        auto shorter = std::make_shared<List>(*typed);
        shorter->items.erase(shorter->items.begin() + static_cast<std::ptrdiff_t>(i));
        detail::Store(name, std::move(shorter));
        return true;
    }
    return true;
}

template <class... A> bool GlobalEvent::Dispatcher(std::string_view name, A&&... payload) {
    using List = detail::ListenerList<detail::Payload<A>...>;
    const detail::ListPtr* stored = detail::Find(name);
    if (!stored)
        return true; // nobody listens: normal
    detail::ListPtr snapshot = *stored;
    const List* typed = Typed<detail::Payload<A>...>(snapshot);
    if (!typed) {
        engine::Log::Error("GlobalEvent: \"{}\" raised with payload {} but its listeners take {}", name,
                           detail::ShapeText<detail::Payload<A>...>(), snapshot->Shape());
        return false;
    }
    const std::tuple<detail::Payload<A>...> args(std::forward<A>(payload)...);
    for (const auto& cb : typed->items)
        std::apply(cb, args);
    return true;
}

} // namespace QevEvents
