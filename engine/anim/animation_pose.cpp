/*
 * Blends joint poses channel by channel, using rest values where one side has no channel. The
 * pose, its counterpart and the rest pose are indexed alike, and the loops run over this pose's
 * joints, so the other two need at least as many.
 */
#include "engine/anim/animation_pose.h"

namespace engine {

namespace {

// a toward b by weight on the given channels; a channel missing on one side uses the rest value.
void Blend(JointPose& a, const JointPose& b, float weight, uint8_t channels,
           const JointPose& rest) {
    if (channels & kChannelPosition)
        a.position = glm::mix(a.Has(kChannelPosition) ? a.position : rest.position,
                              b.Has(kChannelPosition) ? b.position : rest.position, weight);
    if (channels & kChannelRotation)
        a.rotation = Slerp(a.Has(kChannelRotation) ? a.rotation : rest.rotation,
                           b.Has(kChannelRotation) ? b.rotation : rest.rotation, weight);
    if (channels & kChannelScale)
        a.scale = glm::mix(a.Has(kChannelScale) ? a.scale : rest.scale,
                           b.Has(kChannelScale) ? b.scale : rest.scale, weight);
    // Bits are merged last because the Has tests above need a's original channels.
    a.channels |= channels;
}

}  // namespace

void AnimationPose::Clear(size_t jointCount) {
    joints_.assign(jointCount, JointPose{});
}

void AnimationPose::FadeFrom(const AnimationPose& from, float weight, const AnimationPose& rest) {
    for (size_t j = 0; j < joints_.size(); ++j) {
        // The slot is about to be overwritten by the starting pose, so the target is copied first.
        // Fading 0 toward 8 with weight 0.25 gives 2.
        JointPose target = joints_[j];
        joints_[j] = from[j];
        Blend(joints_[j], target, weight, from[j].channels | target.channels, rest[j]);
    }
}

void AnimationPose::Overlay(const AnimationPose& layer, float weight, const AnimationPose& rest) {
    for (size_t j = 0; j < joints_.size(); ++j)
        Blend(joints_[j], layer[j], weight, layer[j].channels, rest[j]);
}

}  // namespace engine
