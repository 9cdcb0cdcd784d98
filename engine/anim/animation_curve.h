#pragma once
// The keys of one joint of a clip. The joint is addressed by its path below the animated object
// ("Rig/Hips/Head"; "" is the object itself). Positions and scales interpolate linearly,
// rotations along the shorter arc; a channel without keys is left to other motions.

#include "engine/anim/joint_pose.h"
#include "engine/anim/keyframe.h"
#include "engine/data/type_registry.h"

#include <string>
#include <vector>

namespace engine {

struct AnimationCurve {
    std::string path;
    std::vector<Keyframe<vec3>> position;
    std::vector<Keyframe<quat>> rotation;  // authored as Euler degrees or quaternions
    std::vector<Keyframe<vec3>> scale;

    // JointChannel bits of the channels that have keys.
    uint8_t Channels() const;
    // Writes the channels that have keys at clip time `time` into out.
    void Sample(float time, JointPose& out) const;
};

}  // namespace engine
