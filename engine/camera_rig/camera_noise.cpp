/*
 * Adds a noise profile's sway to a camera state's corrections, leaving the raw pose alone.
 */
#include "engine/camera_rig/camera_noise.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(engine::CameraNoise) {
    type.Field("profile", &engine::CameraNoise::profile)
        .Field("amplitudeGain", &engine::CameraNoise::amplitudeGain)
        .Field("frequencyGain", &engine::CameraNoise::frequencyGain)
        .Field("seed", &engine::CameraNoise::seed);
}

namespace engine {

void CameraNoise::Apply(CameraState& state, float deltaTime) {
    // Time runs on even without a profile or amplitude, so raising the gain later joins the motion
    // midway.
    time_ += deltaTime * frequencyGain;
    if (!profile || amplitudeGain == 0.f) return;
    const auto s = uint32_t(seed);
    // The offset is turned into the camera's axes, so sideways sway stays sideways in the picture.
    state.positionCorrection +=
        state.rawOrientation * (profile->PositionAt(time_, s) * amplitudeGain);
    state.orientationCorrection =
        state.orientationCorrection * EulerDegrees(profile->RotationAt(time_, s) * amplitudeGain);
}

}  // namespace engine
