/*
 * Overwrites the camera state's x during one stage of the rig and leaves y and z as they came.
 */
#include "game/presentation/lock_camera_z.h"

#include "engine/data/codec.h"

namespace game {

void LockCameraZ::PostStage(engine::VirtualCamera&, engine::CameraStage stage,
                            engine::CameraState& state, float) {
    if (stage == engine::CameraStage::Body) state.rawPosition.x = m_XPosition;
}

}  // namespace game

IMMUNE_REGISTER(game::LockCameraZ) {
    type.Base<engine::CameraRigExtension>().Field("m_XPosition", &game::LockCameraZ::m_XPosition);
}

IMMUNE_REGISTER(game::CameraRigLock) {
    // Adds no field of its own; m_XPosition is registered through the base.
    type.Base<game::LockCameraZ>();
}
