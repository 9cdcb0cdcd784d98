/*
 * Adds a phase drawn once at start to game time and sets the lamp's angle from the sine of the
 * sum.
 */
#include "game/presentation/lamp_animator.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

#include <cmath>

namespace game {

namespace {
constexpr float kPi = 3.1415927f;
}

float LampAnimator::SwingAngle(double time, float startOffset) {
    // At time 0 an offset of pi / 2 gives the full 30 degrees.
    return 30.f * std::sin(float(time) + startOffset);
}

void LampAnimator::Start() {
    _startOffset = world().random().Range(-kPi, kPi);
}

void LampAnimator::Update() {
    Body->transform.SetLocalRotation(
        engine::AngleAxis(SwingAngle(world().time.time, _startOffset), engine::kRight));
}

}  // namespace game

IMMUNE_REGISTER(game::LampAnimator) {
    type.Field("Body", &game::LampAnimator::Body);
}
