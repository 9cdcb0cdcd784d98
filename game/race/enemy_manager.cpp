/*
 * Fills in the hooks of BaseRunnerManager with this rival's own state. The level reset clears the
 * effect flag on the upgrade manager of the same object, and the stored rungs are what the rival's
 * animation and upgrade components read back.
 */
#include "game/race/enemy_manager.h"

#include "engine/data/codec.h"
#include "game/race/enemy_upgrade_level_manager.h"
#include "game/race/require_component.h"

namespace game {

void EnemyManager::SetEnemyName(const std::string& enemyNameSTR) {
    enemyName = enemyNameSTR;
    enemyNameText->text = enemyNameSTR;
}

void EnemyManager::ResetForLevel() {
    // Only the effect: a rival's animation state is kept across levels.
    RequireComponent<EnemyUpgradeLevelManager>(object())._useFX = false;
}

void EnemyManager::StoreLevels(const PlayerLevel& oldLevel, const PlayerLevel& newLevel) {
    // Keeps addresses, not copies, so both rungs must outlive every later read through these
    // pointers.
    oldPlayerLevel = &oldLevel;
    currentPlayerLevel = &newLevel;
}

}  // namespace game

IMMUNE_REGISTER(game::EnemyManager) {
    type.Base<game::BaseRunnerManager>()
        .Field("currentLevel", &game::EnemyManager::currentLevel)
        .Field("onLevelChanged", &game::EnemyManager::onLevelChanged)
        .Field("pivot", &game::EnemyManager::pivot)
        .Field("enemyName", &game::EnemyManager::enemyName)
        .Field("enemyNameText", &game::EnemyManager::enemyNameText)
        .Handler("SetEnemyName", &game::EnemyManager::SetEnemyName);
}
