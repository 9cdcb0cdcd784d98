/*
 * Builds the text for contained failures and sends it to the log.
 */
#include "engine/core/errors.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

std::string DescribeCall(const Component* component, std::string_view what) {
    // Without a component there is no path to give, so only the call's name is used.
    if (!component) return std::string(what);
    return fmt::format("{} on {} ({})", what, component->object().Path(), component->TypeName());
}

void LogFailure(const Component* component, std::string_view what, std::string_view error) {
    LogError("{} failed: {}", DescribeCall(component, what), error);
}

}  // namespace engine
