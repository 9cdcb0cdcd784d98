#include "game/presentation/auto_rotator.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void AutoRotator::OnValidate() {
    HoldUpdates(engine::kHoldIdle, false);
}

void AutoRotator::Update() {
    if (Speed == engine::vec3(0.f)) {
        HoldUpdates(engine::kHoldIdle, true);
        return;
    }
    // Frames mostly last as long as the one before: the step is worked out when that changes.
    const engine::vec3 turn = Speed * world().time.deltaTime;
    if (turn != _turn) {
        _turn = turn;
        _step = engine::EulerDegrees(turn);
    }
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * _step);
}

}  // namespace game

IMMUNE_REGISTER(game::AutoRotator) {
    type.Field("Speed", &game::AutoRotator::Speed);
}
