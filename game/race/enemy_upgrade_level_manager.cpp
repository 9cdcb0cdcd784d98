/*
 * Hands the base class both rungs by reading them from the EnemyManager found in Awake at each
 * call, so nothing is cached here and both stay null until that manager first stores them.
 */
#include "game/race/enemy_upgrade_level_manager.h"

#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "game/race/enemy_manager.h"

namespace game {

void EnemyUpgradeLevelManager::Awake() {
    _enemyManager = object().GetComponent<EnemyManager>();
}

const PlayerLevel* EnemyUpgradeLevelManager::OldLevel() const {
    return _enemyManager->oldPlayerLevel;
}

const PlayerLevel* EnemyUpgradeLevelManager::NewLevel() const {
    return _enemyManager->currentPlayerLevel;
}

}  // namespace game

IMMUNE_REGISTER(game::EnemyUpgradeLevelManager) {
    type.Base<game::BaseUpgradeManager>().Field("_useFX", &game::EnemyUpgradeLevelManager::_useFX);
}
