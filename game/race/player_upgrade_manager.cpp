/*
 * Registers the player's LevelData reference and effect flag on top of the base class's fields.
 */
#include "game/race/player_upgrade_manager.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::PlayerUpgradeManager) {
    type.Base<game::BaseUpgradeManager>()
        .Field("currentLevelData", &game::PlayerUpgradeManager::currentLevelData)
        .Field("useFX", &game::PlayerUpgradeManager::useFX);
}
