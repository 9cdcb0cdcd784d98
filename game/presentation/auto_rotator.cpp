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
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * engine::EulerDegrees(Speed * world().time.deltaTime));
}

}  // namespace game

IMMUNE_REGISTER(game::AutoRotator) {
    type.Field("Speed", &game::AutoRotator::Speed);
}
