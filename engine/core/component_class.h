#pragma once
// What the frame loop needs to know about a component type: its name, execution order and hooks.
// The type registry fills these in; a type created in code without registration gets defaults.

#include "engine/core/component.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

struct ComponentClass {
    std::string name;
    int executionOrder = 0;
    uint32_t hooks = 0;
};

class ComponentClasses {
  public:
    static ComponentClass& Register(std::type_index type, ComponentClass info);
    static const ComponentClass* Find(std::type_index type);

    template <class T>
    static const ComponentClass& Of() {
        if (const ComponentClass* c = Find(typeid(T))) return *c;
        return Register(typeid(T), {DemangledName(typeid(T)), 0, HookMaskOf<T>()});
    }
};

}  // namespace engine
