/*
 * Finds a state's index by name and registers the layer's fields for loading; defaultIndex is not
 * among them, since linking derives it.
 */
#include "engine/anim/animator_layer.h"

#include "engine/data/codec.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
    // Of several states with one name, the first in the list is found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimatorLayer) {
    type.Field("name", &engine::AnimatorLayer::name)
        .Field("weight", &engine::AnimatorLayer::weight)
        .Field("defaultState", &engine::AnimatorLayer::defaultState)
        .Field("states", &engine::AnimatorLayer::states)
        .Field("anyStateTransitions", &engine::AnimatorLayer::anyStateTransitions);
}
