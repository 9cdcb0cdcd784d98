#pragma once
// Which query types a component type is, remembered per type: asking an object for its components
// of some type walks them with a pointer comparison each instead of a dynamic_cast, which compares
// type names up the class tree. The first question of a kind about a type is answered by a
// dynamic_cast and kept. Query types are numbered at start-up and a record has room for the
// answers to all of them, so a first question in the middle of a race allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentCasts {
  public:
    ComponentCasts();

    // The record of the component's own (most derived) type.
    static const ComponentCasts& Of(const Component& component);

    // Whether component (of this record's type) is a T.
    template <class T>
    bool Is(const Component& component) const;

  private:
    enum class Answer : uint8_t { Unknown, Yes, No };

    // Numbers from 1 in the order the query types' static initialisers run; 0 is a type whose
    // initialiser has not run yet.
    static size_t NumberQueryType();
    template <class T>
    static inline const size_t kQueryNumber = NumberQueryType();

    mutable std::vector<Answer> answers_;  // by query number
};

}  // namespace engine

#include "engine/core/component.h"

template <class T>
bool engine::ComponentCasts::Is(const Component& component) const {
    const size_t query = kQueryNumber<T>;
    if (query == 0) return dynamic_cast<const T*>(&component) != nullptr;
    // Only a record made while the static initialisers still ran lacks the room.
    if (query >= answers_.size()) answers_.resize(query + 1, Answer::Unknown);
    Answer& answer = answers_[query];
    if (answer == Answer::Unknown)
        answer = dynamic_cast<const T*>(&component) != nullptr ? Answer::Yes : Answer::No;
    return answer == Answer::Yes;
}
