#pragma once
// Films the rig's shots through the Camera on its object: every rig frame it shows the enabled
// virtual camera of highest priority (ties: the one enabled last; cameras under a state camera
// are that one's to choose), blending with defaultBlend when that camera changes, and writes the
// camera object's position and rotation and, where the shot asks for one, its field of view.
// A shot that keeps the camera's own field of view gets the last value set by anyone else (the
// screen fit, say).

#include "engine/camera_rig/camera_blend_definition.h"
#include "engine/camera_rig/camera_blend_rule.h"
#include "engine/camera_rig/shot_mixer.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"

#include <vector>

namespace engine {

class VirtualCameraBase;

class CameraBrain : public Component {
  public:
    CameraBlendDefinition defaultBlend;
    // Ahead of defaultBlend, for the changes they name.
    std::vector<CameraBlendRule> customBlends;

    // The camera shown (or blended to); null while no camera is live.
    VirtualCameraBase* ActiveVirtualCamera() const { return mixer_.Live(); }
    bool IsBlending() const { return mixer_.IsBlending(); }

    // One rig frame over the world's virtual cameras; called by CameraRigSystem.
    void UpdateCamera(const std::vector<VirtualCameraBase*>& cameras, const RigFrame& frame);

    static VirtualCameraBase* ChooseLive(const std::vector<VirtualCameraBase*>& cameras);

  private:
    ShotMixer mixer_;
    float ownFieldOfView_ = 0.f;
    float writtenFieldOfView_ = -1.f;
};

}  // namespace engine
