#pragma once
// What a virtual camera makes of one frame. The stages write the raw pose; noise goes into the
// corrections, so that the shot's own framing stays readable to later stages and blends.

#include "engine/core/math.h"

namespace engine {

struct CameraState {
    vec3 rawPosition{0.f};
    quat rawOrientation = kIdentity;
    vec3 positionCorrection{0.f};
    quat orientationCorrection = kIdentity;
    // The vertical field of view, in degrees, is fieldOfView + ownShare × the camera's own: a
    // shot that keeps the camera's own has share 1, and blends mix both parts.
    float fieldOfView = 0.f;
    float ownShare = 1.f;

    // 0 keeps the camera's own.
    void SetFieldOfView(float degrees) {
        fieldOfView = degrees > 0.f ? degrees : 0.f;
        ownShare = degrees > 0.f ? 0.f : 1.f;
    }
    float FieldOfView(float own) const { return fieldOfView + ownShare * own; }
    vec3 FinalPosition() const { return rawPosition + positionCorrection; }
    quat FinalOrientation() const { return rawOrientation * orientationCorrection; }
};

// a at t = 0, b at t = 1 (t may overshoot for eases that do).
CameraState BlendStates(const CameraState& a, const CameraState& b, float t);

// One evaluation of the rig: every virtual camera computes its state at most once per frame.
struct RigFrame {
    int frame = 0;
    float deltaTime = 0.f;
};

}  // namespace engine
