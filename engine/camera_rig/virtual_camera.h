#pragma once
// The plain shot: every frame it runs its stages in order, each followed by the extensions on
// its object (CameraRigExtension):
//   Body      stands at the follow target plus followOffset (in followSpace), damped per axis;
//             without a target, where its own object is
//   Aim       looks at the look-at target plus lookAtOffset (in the target's axes), damped;
//             without a target, the way its own object faces
//   Noise     the CameraNoise on its object, if any
//   Finalize  nothing of its own

#include "engine/camera_rig/camera_noise.h"
#include "engine/camera_rig/camera_stage.h"
#include "engine/camera_rig/follow_space.h"
#include "engine/camera_rig/not_negative.h"
#include "engine/camera_rig/virtual_camera_base.h"
#include "engine/data/limited.h"

namespace engine {

class VirtualCamera : public VirtualCameraBase {
  public:
    vec3 followOffset{0.f, 0.f, -10.f};
    FollowSpace followSpace = FollowSpace::Target;
    // Seconds, per axis of followSpace.
    vec3 positionDamping{0.f};
    vec3 lookAtOffset{0.f};
    Limited<float, NotNegative> aimDamping = 0.f;

    // The noise stage: the enabled CameraNoise on this object, or null.
    CameraNoise* Noise() const;

  protected:
    CameraState Compute(const RigFrame& frame, bool continuous) override;

  private:
    void Body(CameraState& state, float deltaTime, bool continuous) const;
    void Aim(CameraState& state, float deltaTime, bool continuous) const;
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);

    CameraState previous_;
};

}  // namespace engine
