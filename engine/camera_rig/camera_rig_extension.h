#pragma once
// An add-on of the virtual camera on the same object: it hears about each processing stage
// after the stage ran and may change the state being built (the raw position included).

#include "engine/camera_rig/camera_stage.h"
#include "engine/camera_rig/camera_state.h"
#include "engine/core/component.h"

namespace engine {

class VirtualCamera;

class CameraRigExtension : public Component {
  public:
    virtual void PostStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                           float deltaTime) = 0;
};

}  // namespace engine
