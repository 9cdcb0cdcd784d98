/*
 * Writes one named float on a renderer's material, either directly or through a tween that reads
 * and writes the same property. The direct path quietly skips a null renderer, while the tween
 * path requires one up front. When the tween completes, an optional signal is raised.
 */
#include "game/presentation/material_float_property_setter.h"

#include "engine/data/codec.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tweens.h"

namespace game {

void MaterialFloatPropertySetter::SetFloat(float value) {
    if (engine::Renderer* r = renderer.Get()) r->material().SetFloat(propertyName, value);
}

void MaterialFloatPropertySetter::SetFloatTween(float toValue) {
    // Held by handle: a renderer gone mid-tween ends the tween's writes with a failure, not a
    // write into freed memory.
    const engine::Ref<engine::Renderer> target = &renderer.Require();
    // Both lambdas read propertyName through this at each call, so changing it mid-tween redirects
    // the writes. The renderer handle is their own copy, so reassigning the renderer field does
    // not affect a running tween.
    engine::Tweens::Float(
        *this, [this, target] { return target->material().GetFloat(propertyName); },
        [this, target](float v) { target->material().SetFloat(propertyName, v); }, toValue,
        duration)
        .SetEase(ease)
        .OnComplete([this] {
            if (onComplete) onComplete->Raise();
        });
}

}  // namespace game

IMMUNE_REGISTER(game::MaterialFloatPropertySetter) {
    type.Field("propertyName", &game::MaterialFloatPropertySetter::propertyName)
        .Field("duration", &game::MaterialFloatPropertySetter::duration)
        .Field("ease", &game::MaterialFloatPropertySetter::ease)
        .Field("renderer", &game::MaterialFloatPropertySetter::renderer)
        .Field("onComplete", &game::MaterialFloatPropertySetter::onComplete)
        .Handler("SetFloat", &game::MaterialFloatPropertySetter::SetFloat)
        .Handler("SetFloatTween", &game::MaterialFloatPropertySetter::SetFloatTween);
}
