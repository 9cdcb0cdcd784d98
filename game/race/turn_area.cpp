#include "game/race/turn_area.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/data/codec.h"
#include "engine/physics/collider.h"

IMMUNE_REGISTER(game::TurnArea) {
    type.Field("curveRotation", &game::TurnArea::curveRotation)
        .Field("playerRotationAmount", &game::TurnArea::playerRotationAmount)
        .Field("onCurve", &game::TurnArea::onCurve);
}

namespace game {

void TurnArea::OnTriggerEnter(engine::Collider& other) {
    if (hasEnter) return;
    // Spent before anything can fail, so a broken wiring does not snap a second runner.
    hasEnter = true;
    engine::Transform& entering = other.object().transform;
    const engine::vec3 spot = transform().Position();
    entering.SetPosition({spot.x, entering.Position().y, spot.z});
    playerRotationAmount->SetValue(curveRotation);
    onCurve->Raise();
}

}  // namespace game
