#pragma once
// Holds the virtual camera's x position at m_XPosition after its body stage, whatever its follow
// does, so the shot never slides sideways with the runner. Later stages are left alone. Meant for
// tracks that run along z.

#include "engine/camera_rig/camera_rig_extension.h"
#include "engine/data/type_registry.h"

namespace game {

class LockCameraZ : public engine::CameraRigExtension {
  public:
    float m_XPosition = 0.f;

    void PostStage(engine::VirtualCamera& camera, engine::CameraStage stage,
                   engine::CameraState& state, float deltaTime) override;
};

// The same lock under the name other shots were authored with.
class CameraRigLock : public LockCameraZ {};

}  // namespace game
