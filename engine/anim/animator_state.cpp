/*
 * Gives the length of a state's cycle and registers the fields that are loaded; the two parameter
 * indices are left to linking.
 */
#include "engine/anim/animator_state.h"

#include "engine/data/codec.h"

namespace engine {

float AnimatorState::Duration() const {
    // The result is above 0 even for a clip of length 0, so the layer player can divide by it.
    return clip && clip->length > 0.f ? clip->length : 1.f;
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimatorState) {
    type.Field("name", &engine::AnimatorState::name)
        .Field("clip", &engine::AnimatorState::clip)
        .Field("speed", &engine::AnimatorState::speed)
        .Field("speedParameter", &engine::AnimatorState::speedParameter)
        .Field("cycleOffset", &engine::AnimatorState::cycleOffset)
        .Field("cycleOffsetParameter", &engine::AnimatorState::cycleOffsetParameter)
        .Field("transitions", &engine::AnimatorState::transitions)
        .Field("hooks", &engine::AnimatorState::hooks);
}
