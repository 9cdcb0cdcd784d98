/*
 * Registers the extension base as abstract, with no fields.
 */
#include "engine/camera_rig/camera_rig_extension.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::CameraRigExtension) {
    type.Abstract();
}
