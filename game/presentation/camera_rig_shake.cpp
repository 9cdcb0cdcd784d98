/*
 * ShakeCamera raises the gain and starts a countdown, which Update runs down, writing 0 once on
 * the frame that uses it up. Both reach the noise stage through SetAmplitude.
 */
#include "game/presentation/camera_rig_shake.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void CameraRigShake::Awake() {
    rigVirtualCamera = object().GetComponent<engine::VirtualCamera>();
}

void CameraRigShake::Update() {
    // Idle frames write nothing, so a gain set directly through SetAmplitude holds until a shake
    // replaces it.
    if (_shakeTimer <= 0.f) return;
    _shakeTimer -= world().time.deltaTime;
    if (_shakeTimer <= 0.f) SetAmplitude(0.f);
}

void CameraRigShake::ShakeCamera() {
    SetAmplitude(intensity);
    // Started only after the gain is set; without a noise stage SetAmplitude throws and no
    // countdown begins.
    _shakeTimer = time;
}

void CameraRigShake::SetAmplitude(float value) {
    engine::CameraNoise* noise = rigVirtualCamera->Noise();
    if (!noise)
        throw engine::MissingReferenceError("the virtual camera has no noise stage (CameraNoise)");
    noise->amplitudeGain = value;
}

}  // namespace game

IMMUNE_REGISTER(game::CameraRigShake) {
    type.Field("rigVirtualCamera", &game::CameraRigShake::rigVirtualCamera)
        .Field("intensity", &game::CameraRigShake::intensity)
        .Field("time", &game::CameraRigShake::time)
        .Handler("ShakeCamera", &game::CameraRigShake::ShakeCamera)
        .Handler("SetAmplitude", &game::CameraRigShake::SetAmplitude);
}
