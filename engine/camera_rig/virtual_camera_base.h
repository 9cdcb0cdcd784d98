#pragma once
// A shot of the camera rig. The brain shows the enabled camera of highest priority among those
// not chosen by a state camera above them (ties: the one enabled last) and blends between shots.
// A camera computes its state at most once per rig frame, however many blends ask for it.

#include "engine/camera_rig/camera_state.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

#include <cstdint>

namespace engine {

class StateDrivenCamera;

class VirtualCameraBase : public Component {
  public:
    int priority = 0;
    // Targets; a camera under a state camera uses that one's where it has none of its own.
    Ref<Object> follow;
    Ref<Object> lookAt;
    // Vertical, in degrees; 0 keeps the camera's own (as fitted to the screen, say).
    float fieldOfView = 0.f;

    Object* FollowTarget() const;
    Object* LookAtTarget() const;

    // The state camera that chooses among this camera and its siblings, or null when the brain
    // chooses.
    StateDrivenCamera* Manager() const;
    // Grows with every enabling, for ties of priority.
    uint64_t EnableStamp() const { return enableStamp_; }

    // This frame's state, computed on the first call of the frame.
    const CameraState& StateAt(const RigFrame& frame);

    void OnEnable() override;

  protected:
    // continuous: the camera was computed in the frame before, so damping may go on from there;
    // otherwise it starts where its targets put it.
    virtual CameraState Compute(const RigFrame& frame, bool continuous) = 0;

  private:
    CameraState state_;
    int computedFrame_ = -1;
    bool computed_ = false;
    uint64_t enableStamp_ = 0;
};

}  // namespace engine
