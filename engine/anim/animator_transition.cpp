/*
 * Registers the authored fields of a transition under their JSON keys, so data can fill them by
 * name; `target` is left out because it is an index worked out at link time.
 */
#include "engine/anim/animator_transition.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::AnimatorTransition) {
    type.Field("to", &engine::AnimatorTransition::to)
        .Field("conditions", &engine::AnimatorTransition::conditions)
        .Field("hasExitTime", &engine::AnimatorTransition::hasExitTime)
        .Field("exitTime", &engine::AnimatorTransition::exitTime)
        .Field("duration", &engine::AnimatorTransition::duration)
        .Field("offset", &engine::AnimatorTransition::offset)
        .Field("canTransitionToSelf", &engine::AnimatorTransition::canTransitionToSelf);
}
