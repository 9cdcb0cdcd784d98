/*
 * Registers the three signals the player's sensor raises, so that data can refer to them by name.
 */
#include "game/race/player_sensor.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::PlayerSensor) {
    type.Field("CollectedHealth", &game::PlayerSensor::CollectedHealth)
        .Field("CollectedVirus", &game::PlayerSensor::CollectedVirus)
        .Field("ReachedEndTrack", &game::PlayerSensor::ReachedEndTrack);
}
