/*
 * Keeps one record per runtime type until the program ends, so components can hold plain pointers
 * to theirs.
 */
#include "engine/core/component_cast.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

const ComponentCasts& ComponentCasts::Of(const Component& component) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentCasts>> records;
    auto& slot = records[std::type_index(typeid(component))];
    if (!slot) slot = std::make_unique<ComponentCasts>();
    return *slot;
}

}  // namespace engine
