#include "game/race/pickable_animator.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <cmath>

namespace game {

void PickableAnimator::Start() {
    _startPosition = transform().LocalPosition();
}

void PickableAnimator::Update() {
    const float phase = float(std::sin(world().time.time * double(Speed)));
    transform().SetLocalPosition(_startPosition + engine::kUp * Amplitude * phase);
}

}  // namespace game

IMMUNE_REGISTER(game::PickableAnimator) {
    type.Field("Speed", &game::PickableAnimator::Speed)
        .Field("Amplitude", &game::PickableAnimator::Amplitude);
}
