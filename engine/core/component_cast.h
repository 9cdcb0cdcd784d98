#pragma once
// Which query types a component type is, remembered per type: asking an object for its components
// of some type walks them with a pointer comparison each instead of a dynamic_cast, which compares
// type names up the class tree. The first question of a kind about a type is answered by a
// dynamic_cast and kept.

#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;

class ComponentCasts {
  public:
    // The record of the component's own (most derived) type.
    static const ComponentCasts& Of(const Component& component);

    // Whether component (of this record's type) is a T.
    template <class T>
    bool Is(const Component& component) const;

  private:
    mutable std::vector<std::pair<const std::type_info*, bool>> answers_;
};

}  // namespace engine

#include "engine/core/component.h"

template <class T>
bool engine::ComponentCasts::Is(const Component& component) const {
    const std::type_info* query = &typeid(T);
    for (const auto& [type, is] : answers_)
        if (type == query) return is;
    const bool is = dynamic_cast<const T*>(&component) != nullptr;
    answers_.emplace_back(query, is);
    return is;
}
