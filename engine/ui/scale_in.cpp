#include "engine/ui/scale_in.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/tween/tweens.h"

IMMUNE_REGISTER(engine::ScaleIn) {
    type.Field("from", &engine::ScaleIn::from).Field("duration", &engine::ScaleIn::duration);
}

namespace engine {

void ScaleIn::Awake() {
    restScale_ = transform().LocalScale();
}

void ScaleIn::OnEnable() {
    tween_.Kill();
    transform().SetLocalScale(restScale_ * float(from));
    tween_ = Tweens::Scale(object(), restScale_, duration).SetEase(Ease::OutBack).SetRealTime();
}

// Switched off half-way, the element is back at its own size for whoever reads it meanwhile.
void ScaleIn::OnDisable() {
    tween_.Kill();
    transform().SetLocalScale(restScale_);
}

}  // namespace engine
