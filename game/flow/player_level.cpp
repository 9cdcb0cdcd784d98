/*
 * Registers one rung's name, animation triggers, speed factor and props. The speed factor is a
 * reference to a shared float, so rungs pointing at one asset share its value.
 */
#include "game/flow/player_level.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::PlayerLevel) {
    type.Field("levelName", &game::PlayerLevel::levelName)
        .Field("idleAnimation", &game::PlayerLevel::idleAnimation)
        .Field("walkAnimation", &game::PlayerLevel::walkAnimation)
        .Field("cheersAnimation", &game::PlayerLevel::cheersAnimation)
        .Field("loseAnimation", &game::PlayerLevel::loseAnimation)
        .Field("speedMultiplier", &game::PlayerLevel::speedMultiplier)
        .Field("playerHang", &game::PlayerLevel::playerHang);
}
