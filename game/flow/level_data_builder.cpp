/*
 * Exposes the track, the rival records and the pickup records to the type registry by name.
 */
#include "game/flow/level_data_builder.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::LevelDataBuilder) {
    type.Field("levelTrack", &game::LevelDataBuilder::levelTrack)
        .Field("enemiesData", &game::LevelDataBuilder::enemiesData)
        .Field("pickablesData", &game::LevelDataBuilder::pickablesData);
}
