/*
 * Registers a rival's template, name and place, the last a single float rather than a vector.
 */
#include "game/flow/level_enemies_data.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::LevelEnemiesData) {
    type.Field("obstacle", &game::LevelEnemiesData::obstacle)
        .Field("EnemyName", &game::LevelEnemiesData::EnemyName)
        .Field("forwardPosition", &game::LevelEnemiesData::forwardPosition);
}
