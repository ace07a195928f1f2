/*
 * Looks up classes by name, runs their methods and turns exceptions into a logged line and a
 * count. SafeInvoke and SafeInvokeStatic run the calls; a class built on JavaMethodTable picks the
 * overload by comparing one type letter per argument. JavaVm keeps the class map and the failure
 * count behind one mutex, which is not held while a called method runs, so that method may itself
 * use the registry.
 */
#include "platform/sdk/JavaInterop.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "platform/sdk/JavaMethodTable.h"

namespace engine::java {

std::string JavaObject::ClassName() const {
    return impl ? impl->ClassName() : std::string();
}

char TypeCode(const JavaValue& value) {
    // The cases follow the order of the alternatives in JavaValue; reordering the variant without
    // them would change the letters unnoticed. 'V' stands for null.
    switch (value.index()) {
    case 0:
        return 'V';
    case 1:
        return 'Z';
    case 2:
        return 'I';
    case 3:
        return 'D';
    case 4:
        return 'S';
    default:
        return 'O';
    }
}

// The arguments (true, 5, "a") give "ZIS"; no arguments give an empty signature.
std::string SignatureOf(const JavaArgs& args) {
    std::string sig;
    sig.reserve(args.size());
    for (const auto& a : args)
        sig.push_back(TypeCode(a));
    return sig;
}

// The reset is registered once, on the first call. It empties the object but does not replace it,
// so references from Get() stay valid.
JavaVm& JavaVm::Get() {
    static JavaVm vm;
    // Forgets the registered classes (their owners unregister them only if they still are).
    static const bool kept = engine::ProcessState::Register(
        "JavaVm",
        [] {
            JavaVm& v = Get();
            std::lock_guard lock(v.mutex);
            v.classes.clear();
            v.failedCalls = 0;
        },
        engine::ResetOrder::kServices);
    (void)kept;
    return vm;
}

void JavaVm::RegisterClass(std::string name, std::shared_ptr<IJavaClass> cls) {
    std::lock_guard lock(mutex);
    // A later class of the same name replaces the earlier one, which is why UnregisterClass can
    // compare the pointer.
    classes[std::move(name)] = std::move(cls);
}

void JavaVm::UnregisterClass(std::string_view name, const IJavaClass* expected) {
    std::lock_guard lock(mutex);
    auto it = classes.find(name);
    if (it == classes.end())
        return;
    if (expected && it->second.get() != expected)
        return;
    classes.erase(it);
}

// The caller shares ownership, so a class unregistered during a call lives until that call ends.
std::shared_ptr<IJavaClass> JavaVm::FindClass(std::string_view name) const {
    std::lock_guard lock(mutex);
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

int64_t JavaVm::FailedCalls() const {
    std::lock_guard lock(mutex);
    return failedCalls;
}

void JavaVm::CountFailure() {
    std::lock_guard lock(mutex);
    ++failedCalls;
}

namespace detail {

namespace {
// Returns the empty optional that ResultAs turns into the result type's default.
std::optional<JavaValue> Fail(std::string_view owner, std::string_view method, std::string_view why) {
    JavaVm::Get().CountFailure();
    Log::Error("java: {}.{} failed: {}", owner, method, why);
    return std::nullopt;
}
} // namespace

// What a method throws must derive from std::exception, as JavaException does, to be turned into a
// failure here.
std::optional<JavaValue> SafeInvoke(IJavaInstance* target, std::string_view method, const JavaArgs& args) {
    if (!target)
        return Fail("null", method, "call on a null object");
    try {
        return target->Invoke(method, args);
    } catch (const std::exception& e) {
        return Fail(target->ClassName(), method, e.what());
    }
}

std::optional<JavaValue> SafeInvokeStatic(std::string_view className, std::string_view method,
                                          const JavaArgs& args) {
    auto cls = JavaVm::Get().FindClass(className);
    if (!cls)
        return Fail(className, method, "class not found");
    try {
        return cls->InvokeStatic(method, args);
    } catch (const std::exception& e) {
        return Fail(className, method, e.what());
    }
}

// The method has already run with all its effects; only its result is replaced by the default.
void ReportResultMismatch(std::string_view owner, std::string_view method, char wanted, char got) {
    JavaVm::Get().CountFailure();
    Log::Error("java: {}.{} returned type {} where {} was expected", owner, method, got, wanted);
}

} // namespace detail

JavaValue JavaMethodTable::Invoke(std::string_view owner, std::string_view method,
                                  const JavaArgs& args) const {
    const std::string sig = SignatureOf(args);
    // Entries of one name come in the order they were defined, and the first that fits is called.
    // With "S" and "O" both defined, a single null goes to the earlier one.
    auto [first, last] = entries.equal_range(method);
    for (auto it = first; it != last; ++it) {
        const std::string& want = it->second.signature;
        if (want.size() != sig.size())
            continue;
        bool match = true;
        // There is no widening, so an int does not fit a double parameter. "IV" fits "IS" but not
        // "ID".
        for (size_t i = 0; i < sig.size() && match; ++i) {
            // Java null passes for any String or object parameter.
            match = sig[i] == want[i] || (sig[i] == 'V' && (want[i] == 'S' || want[i] == 'O'));
        }
        if (match)
            return it->second.call(args);
    }
    throw JavaException(std::string("no method ") + std::string(owner) + "." + std::string(method) + "(" +
                        sig + ")");
}

// Compares exactly, without the allowance for null that Invoke makes.
bool JavaMethodTable::Has(std::string_view method, std::string_view signature) const {
    auto [first, last] = entries.equal_range(method);
    for (auto it = first; it != last; ++it) {
        if (it->second.signature == signature)
            return true;
    }
    return false;
}

} // namespace engine::java
