#include "game/race/enemy_sensor.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "game/race/enemy_movement.h"

namespace game {

void EnemySensor::RaiseReachedEndTrack() {
    // A rival finishes once a level: stepping aside on the line can take its sensor out of the
    // finish volume and back in, which is no second finisher.
    const auto* movement = object().GetComponentInParent<EnemyMovement>();
    if (movement && movement->FinishedAt()) return;
    // The rival stops before the finish is counted.
    enemyReachedEndTrackInstancer->Raise();
    enemyReachedEndTrack->Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::EnemySensor) {
    type.Field("collectedHealth", &game::EnemySensor::collectedHealth)
        .Field("collectedVirus", &game::EnemySensor::collectedVirus)
        .Field("enemyReachedEndTrackInstancer", &game::EnemySensor::enemyReachedEndTrackInstancer)
        .Field("enemyReachedEndTrack", &game::EnemySensor::enemyReachedEndTrack);
}
