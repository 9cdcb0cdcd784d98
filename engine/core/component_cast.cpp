/*
 * Hands out query type numbers from one shared counter and keeps one record for each component
 * type, made when that type is first looked up.
 */
#include "engine/core/component_cast.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// A function-local static, so the counter is initialised before the first static initialiser that
// asks for a number.
size_t& QueryTypes() {
    static size_t count = 0;
    return count;
}

}  // namespace

size_t ComponentCasts::NumberQueryType() {
    return ++QueryTypes();
}

// Numbers start at 1, so five query types need six slots.
ComponentCasts::ComponentCasts() : answers_(QueryTypes() + 1, Answer::Unknown) {}

const ComponentCasts& ComponentCasts::Of(const Component& component) {
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentCasts>> records;
    auto& slot = records[std::type_index(typeid(component))];
    if (!slot) slot = std::make_unique<ComponentCasts>();
    return *slot;
}

}  // namespace engine
