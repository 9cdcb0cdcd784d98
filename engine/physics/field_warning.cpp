/*
 * Corrects negative authored values in place and logs a warning that names the component, the
 * field, and the value before and after.
 */
#include "engine/physics/field_warning.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

void WarnField(const Component& component, std::string_view message) {
    LogWarning("{} ({}): {}", component.object().Path(), component.TypeName(), message);
}

void KeepNonNegative(const Component& component, std::string_view field, float& value) {
    // Zero is accepted, so a flat or empty shape passes without a warning.
    if (value >= 0.f) return;
    WarnField(component, fmt::format("{} {} is negative; using {}", field, value, -value));
    value = -value;
}

void KeepNonNegative(const Component& component, std::string_view field, vec3& value) {
    // One negative part is enough to warn, and the others keep their values: (1, -2, 3) becomes
    // (1, 2, 3).
    if (glm::all(glm::greaterThanEqual(value, vec3(0.f)))) return;
    vec3 fixed = glm::abs(value);
    WarnField(component, fmt::format("{} ({}, {}, {}) has a negative part; using ({}, {}, {})",
                                     field, value.x, value.y, value.z, fixed.x, fixed.y, fixed.z));
    value = fixed;
}

}  // namespace engine
