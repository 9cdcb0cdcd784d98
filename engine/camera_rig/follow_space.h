#pragma once
// The axes a follow offset (and its damping) is measured along.

namespace engine {

enum class FollowSpace {
    World,      // world axes: the camera keeps its side of the target whatever the target does
    Target,     // the target's axes: behind a target stays behind it as it turns and tilts
    TargetYaw,  // the target's heading only: turns with it, ignores its slope
};

}  // namespace engine
