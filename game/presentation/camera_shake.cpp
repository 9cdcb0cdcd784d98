/*
 * Plays one position shake tween on this object per call, shaped by the registered fields, which
 * are read anew each time.
 */
#include "game/presentation/camera_shake.h"

#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"

namespace game {

void CameraShake::Shake() {
    // Has to come before the new shake is created, because it addresses the object's tweens and
    // not one particular shake.
    engine::Tweens::Complete(object());
    engine::Tweens::ShakePosition(object(), shakeDuration, shakeStrenght, vibrato, randomness, true)
        .SetEase(shakeEase);
}

}  // namespace game

IMMUNE_REGISTER(game::CameraShake) {
    type.Field("shakeDuration", &game::CameraShake::shakeDuration)
        .Field("shakeEase", &game::CameraShake::shakeEase)
        .Field("shakeStrenght", &game::CameraShake::shakeStrenght)
        .Field("vibrato", &game::CameraShake::vibrato)
        .Field("randomness", &game::CameraShake::randomness)
        .Handler("Shake", &game::CameraShake::Shake);
}
