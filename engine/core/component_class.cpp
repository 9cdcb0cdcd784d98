/*
 * Stores what is known of each component type, keyed by its type index, behind one shared table.
 */
#include "engine/core/component_class.h"

#include <unordered_map>

namespace engine {

namespace {
// Built on first use, so registrations that run during static initialization find it ready.
std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>>& Classes() {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    return classes;
}
}  // namespace

ComponentClass& ComponentClasses::Register(std::type_index type, ComponentClass info) {
    auto& slot = Classes()[type];
    // A repeated registration overwrites the record in place, so references handed out earlier
    // stay valid and see the new values.
    if (!slot) slot = std::make_unique<ComponentClass>();
    *slot = std::move(info);
    return *slot;
}

const ComponentClass* ComponentClasses::Find(std::type_index type) {
    auto it = Classes().find(type);
    return it == Classes().end() ? nullptr : it->second.get();
}

}  // namespace engine
