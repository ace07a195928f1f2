#pragma once
// Methods of a C++-implemented Java class or interface, found by name and argument types, so overloads
// ("onReward" with four or with three arguments) are told apart as Java would.
#include "platform/sdk/JavaInterop.h"

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace engine::java {

class JavaMethodTable {
public:
    // Adds a method. `fn` is a non-generic callable whose parameters are bool, int, double,
    // std::string or JavaObject (by value or const reference) and whose result is void or one of those.
    template <class F> void Def(std::string name, F fn);

    // Calls the method matching name and argument types. Throws JavaException when none matches.
    JavaValue Invoke(std::string_view owner, std::string_view method, const JavaArgs& args) const;
    bool Has(std::string_view method, std::string_view signature) const;

private:
    struct Entry {
        std::string signature;
        std::function<JavaValue(const JavaArgs&)> call;
    };
    std::multimap<std::string, Entry, std::less<>> entries;
};

namespace detail {

template <class T> struct CallableTraits : CallableTraits<decltype(&T::operator())> {};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A> struct CallableTraits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};

template <class Tuple> struct SignatureBuilder;
template <class... A> struct SignatureBuilder<std::tuple<A...>> {
    static std::string Make() { return std::string{CodeOf<A>()...}; }
};

template <class T> JavaValue ResultToJava(T&& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, int>)
        return JavaValue{static_cast<int32_t>(value)};
    else
        return JavaValue{std::forward<T>(value)};
}

template <class F, class... A, size_t... I>
JavaValue CallWithArgs(F& fn, const JavaArgs& args, std::tuple<A...>*, std::index_sequence<I...>) {
    using R = typename CallableTraits<F>::Result;
    if constexpr (std::is_void_v<R>) {
        fn(*FromJava<A>(args[I])...);
        return JavaValue{};
    } else {
        return ResultToJava(fn(*FromJava<A>(args[I])...));
    }
}

} // namespace detail

template <class F> void JavaMethodTable::Def(std::string name, F fn) {
    using Args = typename detail::CallableTraits<F>::Args;
    Entry entry;
    entry.signature = detail::SignatureBuilder<Args>::Make();
    // The table has already matched the signature, so every conversion below succeeds.
    entry.call = [fn = std::move(fn)](const JavaArgs& args) mutable -> JavaValue {
        return detail::CallWithArgs(fn, args, static_cast<Args*>(nullptr),
                                    std::make_index_sequence<std::tuple_size_v<Args>>{});
    };
    entries.emplace(std::move(name), std::move(entry));
}

} // namespace engine::java
