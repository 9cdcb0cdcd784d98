#pragma once
// How the physics components correct and report bad authored values.

#include "engine/core/math.h"

#include <string_view>

namespace engine {

class Component;

// Logs a warning naming the component's object path and type: "Level/Pickup (BoxCollider): ...".
void WarnField(const Component& component, std::string_view message);

// A negative length was meant as its size: flip it and say so.
void KeepNonNegative(const Component& component, std::string_view field, float& value);
void KeepNonNegative(const Component& component, std::string_view field, vec3& value);

}  // namespace engine
