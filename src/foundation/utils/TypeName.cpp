/*
 * Turns a type's runtime name into a readable one without its leading namespaces.
 */
#include "foundation/utils/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace QevUtils::detail {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled{
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free};
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Cut the namespace qualifiers of the outermost name only; template arguments keep theirs.
    int depth = 0;
    size_t start = 0;
    // For "a::B<c::D>", start moves to 3 and the colons at depth 1 are ignored, leaving "B<c::D>".
    for (size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

} // namespace QevUtils::detail
