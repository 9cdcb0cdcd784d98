/*
 * Polls the image's sprite name and, on a difference, restarts a scale tween from the enlarged
 * size down to the scale recorded at creation.
 */
#include "game/presentation/sprite_pop.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

IMMUNE_REGISTER(game::SpritePop) {
    type.Field("scale", &game::SpritePop::scale).Field("duration", &game::SpritePop::duration);
}

namespace game {

void SpritePop::Awake() {
    _image = object().GetComponent<engine::Image>();
    if (!_image)
        throw engine::MissingReferenceError("SpritePop needs an Image on " + object().Path());
    // The picture present at creation counts as already shown, so it does not pop.
    _shown = _image->sprite;
    _restScale = transform().LocalScale();
}

void SpritePop::Update() {
    if (_image->sprite == _shown) return;
    _shown = _image->sprite;
    // The running tween ends first, or two would write the scale. Starting from the rest scale
    // keeps quick changes from compounding: the peak stays 1.35 times, never 1.35 squared.
    _pop.Kill();
    transform().SetLocalScale(_restScale * scale);
    _pop = engine::Tweens::Scale(object(), _restScale, duration).SetEase(engine::Ease::OutBack);
}

// Switched off half-way, the badge is back at its own size when it shows again.
void SpritePop::OnDisable() {
    _pop.Kill();
    transform().SetLocalScale(_restScale);
}

}  // namespace game
