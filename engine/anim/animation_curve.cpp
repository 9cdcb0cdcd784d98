/*
 * Evaluates the keys of one joint at a clip time. Channels and Sample both treat an empty key list
 * as a channel the curve does not drive. Sample leaves such a channel's value and bit in the
 * output untouched.
 */
#include "engine/anim/animation_curve.h"

#include "engine/anim/keyframe_codec.h"

namespace engine {

uint8_t AnimationCurve::Channels() const {
    return uint8_t((position.empty() ? 0 : kChannelPosition) |
                   (rotation.empty() ? 0 : kChannelRotation) | (scale.empty() ? 0 : kChannelScale));
}

void AnimationCurve::Sample(float time, JointPose& out) const {
    auto lerp = [](vec3 a, vec3 b, float t) { return glm::mix(a, b, t); };
    if (!position.empty()) {
        out.position = SampleKeys(position, time, lerp);
        // The bit is added to those already set, and it tells pose blending to use this value
        // instead of the rest value.
        out.channels |= kChannelPosition;
    }
    if (!rotation.empty()) {
        out.rotation =
            SampleKeys(rotation, time, [](quat a, quat b, float t) { return Slerp(a, b, t); });
        out.channels |= kChannelRotation;
    }
    if (!scale.empty()) {
        out.scale = SampleKeys(scale, time, lerp);
        out.channels |= kChannelScale;
    }
}

}  // namespace engine

IMMUNE_REGISTER(engine::AnimationCurve) {
    type.Field("path", &engine::AnimationCurve::path)
        .Field("position", &engine::AnimationCurve::position)
        .Field("rotation", &engine::AnimationCurve::rotation)
        .Field("scale", &engine::AnimationCurve::scale);
}
