#include "game/race/pickable_animator.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <cmath>

namespace game {

void PickableAnimator::Start() {
    _startPosition = transform().LocalPosition();
}

namespace {

// Every pickup bobs on the same clock, nearly always at the same speed: one sine serves a frame.
struct LastPhase {
    double time;
    float speed;
    float phase;
};
LastPhase last{std::nan(""), 0.f, 0.f};

float Phase(double time, float speed) {
    if (last.time != time || last.speed != speed)
        last = {time, speed, float(std::sin(time * double(speed)))};
    return last.phase;
}

}  // namespace

void PickableAnimator::Update() {
    const float phase = Phase(world().time.time, Speed);
    transform().SetLocalPosition(_startPosition + engine::kUp * Amplitude * phase);
}

}  // namespace game

IMMUNE_REGISTER(game::PickableAnimator) {
    type.Field("Speed", &game::PickableAnimator::Speed)
        .Field("Amplitude", &game::PickableAnimator::Amplitude);
}
