/*
 * Registers a blend's ease and duration under the names its data uses.
 */
#include "engine/camera_rig/camera_blend_definition.h"

#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"

IMMUNE_REGISTER(engine::CameraBlendDefinition) {
    type.Field("ease", &engine::CameraBlendDefinition::ease)
        .Field("duration", &engine::CameraBlendDefinition::duration);
}
