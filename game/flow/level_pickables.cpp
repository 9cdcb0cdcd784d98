/*
 * Registers a pickup's template with its full position and rotation, and adds no behaviour.
 */
#include "game/flow/level_pickables.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::LevelPickables) {
    type.Field("obstacle", &game::LevelPickables::obstacle)
        .Field("position", &game::LevelPickables::position)
        .Field("rotation", &game::LevelPickables::rotation);
}
