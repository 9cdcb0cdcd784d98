/*
 * Raises the finish on the rival's own signal and then on the shared one.
 */
#include "game/race/enemy_sensor.h"

#include "engine/data/codec.h"

namespace game {

void EnemySensor::RaiseReachedEndTrack() {
    // The rival stops before the finish is counted.
    enemyReachedEndTrackInstancer->Raise();
    // An exception from the first raise would leave this one undone, so the shared announcement
    // depends on the rival's own signal being raised successfully.
    enemyReachedEndTrack->Raise();
}

}  // namespace game

IMMUNE_REGISTER(game::EnemySensor) {
    type.Field("collectedHealth", &game::EnemySensor::collectedHealth)
        .Field("collectedVirus", &game::EnemySensor::collectedVirus)
        .Field("enemyReachedEndTrackInstancer", &game::EnemySensor::enemyReachedEndTrackInstancer)
        .Field("enemyReachedEndTrack", &game::EnemySensor::enemyReachedEndTrack);
}
