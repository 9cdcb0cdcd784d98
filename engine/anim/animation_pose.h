#pragma once
// The pose of every joint an animator drives, indexed like its rig. Blending treats a channel
// that only one side animates as if the other side held the joint's rest value, so a joint fades
// in and out of a motion instead of jumping.

#include "engine/anim/joint_pose.h"

#include <cstddef>
#include <vector>

namespace engine {

class AnimationPose {
  public:
    // jointCount joints, no channel set.
    void Clear(size_t jointCount);
    void Add(const JointPose& joint) { joints_.push_back(joint); }
    size_t Size() const { return joints_.size(); }
    JointPose& operator[](size_t joint) { return joints_[joint]; }
    const JointPose& operator[](size_t joint) const { return joints_[joint]; }

    // This pose becomes `from` faded toward this pose by weight (0: all `from`, 1: all this).
    void FadeFrom(const AnimationPose& from, float weight, const AnimationPose& rest);
    // The channels `layer` sets are blended over this pose by weight; others stay as they are.
    void Overlay(const AnimationPose& layer, float weight, const AnimationPose& rest);

  private:
    std::vector<JointPose> joints_;
};

}  // namespace engine
