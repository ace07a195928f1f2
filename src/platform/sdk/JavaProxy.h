#pragma once
// A C++ object that implements a Java interface: the Java side calls its methods by name, with typed
// arguments. Subclasses declare every method of the interface in their constructor with On(); after
// construction the table is read-only, so the Java side may call from any thread.
#include "platform/sdk/JavaInterop.h"
#include "platform/sdk/JavaMethodTable.h"

#include <string>
#include <utility>

namespace engine::java {

class JavaProxy : public IJavaInstance {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}

    std::string ClassName() const override { return interfaceName; }
    JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
        return methods.Invoke(interfaceName, method, args);
    }
    bool Implements(std::string_view method, std::string_view signature) const {
        return methods.Has(method, signature);
    }

protected:
    template <class F> void On(std::string method, F fn) { methods.Def(std::move(method), std::move(fn)); }

private:
    std::string interfaceName;
    JavaMethodTable methods;
};

} // namespace engine::java
