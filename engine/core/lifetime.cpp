/*
 * Turns a type's mangled name into a short readable one, or keeps the raw name if demangling
 * fails.
 */
#include "engine/core/lifetime.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    // The demangler allocates with malloc; freeing null is harmless.
    std::free(raw);
    // Messages and dumps use the bare class name.
    if (auto colon = name.rfind("::");
        colon != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
