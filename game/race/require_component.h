#pragma once
// Looks up a component that must sit on a given object; its absence is broken wiring.

#include "engine/core/component_class.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"

namespace game {

template <class T>
T& RequireComponent(const engine::Object& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    throw engine::MissingReferenceError("'" + object.Path() + "' has no " +
                                        engine::ComponentClasses::Of<T>().name);
}

}  // namespace game
