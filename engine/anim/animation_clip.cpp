/*
 * Maps playback time into the clip, then has each curve write its joint of the pose. The caller
 * supplies the curve-to-joint map and a pose that already holds those joints.
 */
#include "engine/anim/animation_clip.h"

#include "engine/anim/animation_pose.h"
#include "engine/data/codec.h"

#include <algorithm>

namespace engine {

float AnimationClip::ClipTime(float t) const {
    if (length <= 0.f) return 0.f;
    if (!loop) return std::clamp(t, 0.f, length);
    float wrapped = FMod(t, length);
    // A negative remainder moves up one cycle: with length 0.8, -0.2 becomes 0.6.
    return wrapped < 0.f ? wrapped + length : wrapped;
}

void AnimationClip::Sample(float t, const std::vector<int>& jointOfCurve,
                           AnimationPose& pose) const {
    float time = ClipTime(t);
    for (size_t i = 0; i < curves.size() && i < jointOfCurve.size(); ++i)
        if (jointOfCurve[i] >= 0) curves[i].Sample(time, pose[size_t(jointOfCurve[i])]);
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimationClip) {
    type.Field("length", &engine::AnimationClip::length)
        .Field("loop", &engine::AnimationClip::loop)
        .Field("curves", &engine::AnimationClip::curves)
        .Field("events", &engine::AnimationClip::events);
}
