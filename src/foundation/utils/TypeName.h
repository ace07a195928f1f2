#pragma once
// The short name of a class, as the single-instance bases use it for object names and resource paths.
#include <string>
#include <string_view>
#include <typeinfo>

namespace QevUtils {

namespace detail {
// Demangled name without namespaces: "QevUtils::MyRandom" -> "MyRandom".
std::string ShortTypeName(const std::type_info& type);
} // namespace detail

// A class may state its own name with `static constexpr std::string_view TypeName = "...";`
// (useful for templates); otherwise the compiler's name of the class is used without namespaces.
template <class T> std::string TypeNameOf() {
    if constexpr (requires { std::string_view{T::TypeName}; }) {
        return std::string{std::string_view{T::TypeName}};
    } else {
        return detail::ShortTypeName(typeid(T));
    }
}

} // namespace QevUtils
