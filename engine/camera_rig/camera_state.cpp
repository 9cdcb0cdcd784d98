/*
 * Blends two camera states part by part, so the corrections stay apart from the raw pose.
 */
#include "engine/camera_rig/camera_state.h"

namespace engine {

namespace {

quat Mix(quat a, quat b, float t) {
    // Slerp clamps t; overshooting eases extrapolate along the same arc instead.
    if (t >= 0.f && t <= 1.f) return Slerp(a, b, t);
    // b and -b are the same rotation; the sign nearer to a gives the shorter arc.
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0.f ? -b : b, t));
}

}  // namespace

CameraState BlendStates(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.rawPosition = glm::mix(a.rawPosition, b.rawPosition, t);
    out.rawOrientation = Mix(a.rawOrientation, b.rawOrientation, t);
    out.positionCorrection = glm::mix(a.positionCorrection, b.positionCorrection, t);
    out.orientationCorrection = Mix(a.orientationCorrection, b.orientationCorrection, t);
    // Halfway from the camera's own 60 degrees to a fixed 40, this is 20 and the share 0.5, giving
    // 50.
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    out.ownShare = a.ownShare + (b.ownShare - a.ownShare) * t;
    return out;
}

}  // namespace engine
