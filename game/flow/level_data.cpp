/*
 * Registers the rival count alone; the two rung pointers stay unregistered.
 */
#include "game/flow/level_data.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::LevelData) {
    type.Field("countOfEnemiesReachedEnd", &game::LevelData::countOfEnemiesReachedEnd);
}
