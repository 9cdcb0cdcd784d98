#pragma once
// A shot chosen by an animation graph: each state of the animator's layer names one of the
// virtual cameras below this object, and the view blends to it when the graph enters the state.
// The cameras below are this camera's alone; the brain sees only this one. A state without a
// camera keeps the last choice; before any, the first instruction's camera is shown. Cameras
// below without targets of their own use this camera's.
//   {"type": "StateDrivenCamera", "fields": {"instructions": [
//     {"state": "Intro", "camera": "Shots/Intro:VirtualCamera"},
//     {"state": "Track", "camera": "Shots/Track:VirtualCamera"}],
//    "defaultBlend": {"ease": "InOutSine", "duration": 0.8}}}

#include "engine/anim/animator.h"
#include "engine/camera_rig/camera_blend_definition.h"
#include "engine/camera_rig/camera_blend_rule.h"
#include "engine/camera_rig/shot_mixer.h"
#include "engine/camera_rig/virtual_camera_base.h"

#include <string>
#include <vector>

namespace engine {

struct StateShot {
    std::string state;
    Ref<VirtualCameraBase> camera;
};

class StateDrivenCamera : public VirtualCameraBase {
  public:
    // The animator whose states choose; none: the one on this object.
    Ref<Animator> animatedTarget;
    int layerIndex = 0;
    std::vector<StateShot> instructions;
    CameraBlendDefinition defaultBlend;
    // Ahead of defaultBlend, for the changes they name.
    std::vector<CameraBlendRule> customBlends;

    // The camera shown (or blended to) now; null before the first frame.
    VirtualCameraBase* LiveChild() const { return mixer_.Live(); }
    bool IsBlending() const { return mixer_.IsBlending(); }

  protected:
    CameraState Compute(const RigFrame& frame, bool continuous) override;

  private:
    Animator& Graph() const;
    VirtualCameraBase* Choose();

    ShotMixer mixer_;
    Ref<VirtualCameraBase> chosen_;
};

}  // namespace engine
