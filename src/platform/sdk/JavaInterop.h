#pragma once
// Our own small Java-interop layer: call static or instance methods of a class by name with typed
// arguments and a typed result. On a phone build these calls would go through the VM; here the classes
// are C++ objects registered under their Java names (the SDK stand-in registers itself, tests register
// fakes). Nothing above this layer knows the difference.
//
// Failures never throw across the layer: a missing class, a missing method, wrong argument or result
// types, or an error raised inside the called method are logged as one line and the call answers the
// result type's default (false, 0, "", null object).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine::java {

class IJavaInstance;

// A reference to a Java object (null when empty). Copies share the object.
class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(std::shared_ptr<IJavaInstance> instance) : impl(std::move(instance)) {}

    bool IsNull() const { return impl == nullptr; }
    std::string ClassName() const;
    IJavaInstance* Get() const { return impl.get(); }
    bool operator==(const JavaObject& other) const { return impl == other.impl; }

    // Calls an instance method; R is void, bool, int, double, std::string or JavaObject.
    template <class R = void, class... A> R Call(std::string_view method, A&&... args) const;

private:
    std::shared_ptr<IJavaInstance> impl;
};

// The Java value kinds the bridge uses. std::monostate is Java null (or "no result" of a void method).
using JavaValue = std::variant<std::monostate, bool, int32_t, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// Raised by implementations of Java classes; caught and logged by the layer.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One character per argument, used to tell overloads apart: Z boolean, I int, D double, S String,
// O object.
char TypeCode(const JavaValue& value);
std::string SignatureOf(const JavaArgs& args);

// An object whose methods can be called by name.
class IJavaInstance {
public:
    virtual ~IJavaInstance() = default;
    virtual std::string ClassName() const = 0;
    // Throws JavaException when no method of that name takes these arguments, or when the method fails.
    virtual JavaValue Invoke(std::string_view method, const JavaArgs& args) = 0;
};

// A class whose static methods can be called by name.
class IJavaClass {
public:
    virtual ~IJavaClass() = default;
    virtual JavaValue InvokeStatic(std::string_view method, const JavaArgs& args) = 0;
};

// The process's class registry (the VM). Thread-safe.
class JavaVm {
public:
    static JavaVm& Get();

    void RegisterClass(std::string name, std::shared_ptr<IJavaClass> cls);
    // Removes the class; when `expected` is given, only if that is still the registered one.
    void UnregisterClass(std::string_view name, const IJavaClass* expected = nullptr);
    std::shared_ptr<IJavaClass> FindClass(std::string_view name) const;
    // Number of failed calls so far (diagnostics and tests).
    int64_t FailedCalls() const;
    void CountFailure();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<IJavaClass>, std::less<>> classes;
    int64_t failedCalls = 0;
};

// A class looked up by name at each call (a real bridge may cache the class; we keep it simple).
class JavaClass {
public:
    explicit JavaClass(std::string className) : name(std::move(className)) {}
    const std::string& Name() const { return name; }

    template <class R = void, class... A> R CallStatic(std::string_view method, A&&... args) const;

private:
    std::string name;
};

// ---- conversions between C++ and Java values ----

namespace detail {

template <class T> inline constexpr bool kAlwaysFalse = false;

template <class T> JavaValue ToJava(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return JavaValue{value};
    } else if constexpr (std::is_integral_v<D>) {
        static_assert(sizeof(D) <= 4, "Java int arguments are 32-bit");
        return JavaValue{static_cast<int32_t>(value)};
    } else if constexpr (std::is_floating_point_v<D>) {
        return JavaValue{static_cast<double>(value)};
    } else if constexpr (std::is_same_v<D, JavaObject>) {
        return JavaValue{std::forward<T>(value)};
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return JavaValue{std::string(std::string_view(value))};
    } else {
        static_assert(kAlwaysFalse<D>, "unsupported Java argument type");
    }
}

template <class T> constexpr char CodeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return 'Z';
    else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int>)
        return 'I';
    else if constexpr (std::is_same_v<T, double>)
        return 'D';
    else if constexpr (std::is_same_v<T, std::string>)
        return 'S';
    else if constexpr (std::is_same_v<T, JavaObject>)
        return 'O';
    else
        static_assert(kAlwaysFalse<T>, "unsupported Java type");
}

// Converts a Java value to T; null converts to "" or a null object. nullopt on a type mismatch.
template <class T> std::optional<T> FromJava(const JavaValue& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, JavaObject>) {
        if (std::holds_alternative<std::monostate>(value))
            return T{};
    }
    using Stored = std::conditional_t<std::is_same_v<T, int>, int32_t, T>;
    if (const Stored* v = std::get_if<Stored>(&value))
        return static_cast<T>(*v);
    return std::nullopt;
}

// Runs the call, catching and logging every failure; nullopt when it failed.
std::optional<JavaValue> SafeInvoke(IJavaInstance* target, std::string_view method, const JavaArgs& args);
std::optional<JavaValue> SafeInvokeStatic(std::string_view className, std::string_view method,
                                          const JavaArgs& args);
void ReportResultMismatch(std::string_view owner, std::string_view method, char wanted, char got);

template <class R>
R ResultAs(std::optional<JavaValue> result, std::string_view owner, std::string_view method) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (!result)
            return R{};
        if (auto v = FromJava<R>(*result))
            return *v;
        ReportResultMismatch(owner, method, CodeOf<R>(), TypeCode(*result));
        return R{};
    }
}

} // namespace detail

template <class R, class... A> R JavaObject::Call(std::string_view method, A&&... args) const {
    JavaArgs list{detail::ToJava(std::forward<A>(args))...};
    auto result = detail::SafeInvoke(impl.get(), method, list);
    return detail::ResultAs<R>(std::move(result), impl ? impl->ClassName() : std::string("null"), method);
}

template <class R, class... A> R JavaClass::CallStatic(std::string_view method, A&&... args) const {
    JavaArgs list{detail::ToJava(std::forward<A>(args))...};
    auto result = detail::SafeInvokeStatic(name, method, list);
    return detail::ResultAs<R>(std::move(result), name, method);
}

} // namespace engine::java
