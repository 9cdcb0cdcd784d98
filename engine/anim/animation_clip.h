#pragma once
// A motion of a rig of named joints, authored as data:
//   {"type": "AnimationClip", "name": "Walk", "fields": {"length": 0.8, "loop": true,
//    "curves": [{"path": "Rig/Hips/LegL", "rotation": [{"time": 0, "value": [30, 0, 0]},
//                                                      {"time": 0.4, "value": [-30, 0, 0]}]}],
//    "events": [{"time": 0.8, "handler": "OnStep"}]}}
// Playback past the end wraps for a looping clip and holds the last pose otherwise. A clip
// without length is a still pose.

#include "engine/anim/animation_curve.h"
#include "engine/anim/animation_event.h"
#include "engine/core/asset.h"

#include <vector>

namespace engine {

class AnimationPose;

class AnimationClip : public Asset {
  public:
    float length = 1.f;  // seconds of one cycle
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // The time within the clip that playback time t shows.
    float ClipTime(float t) const;
    // Writes the pose at playback time t; jointOfCurve maps each curve to a joint of the pose,
    // or to -1 for a curve whose joint is missing.
    void Sample(float t, const std::vector<int>& jointOfCurve, AnimationPose& pose) const;
};

}  // namespace engine
