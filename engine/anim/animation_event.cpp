/*
 * Registers the event's time and handler name as data fields.
 */
#include "engine/anim/animation_event.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::AnimationEvent) {
    type.Field("time", &engine::AnimationEvent::time)
        .Field("handler", &engine::AnimationEvent::handler);
}
