/*
 * Copies the rung recorded by the EnemyManager on the same object into currentLevel first, so the
 * base handler runs with the rival's current rung in place.
 */
#include "game/race/enemy_animation_manager.h"

#include "engine/data/codec.h"
#include "game/race/enemy_manager.h"
#include "game/race/require_component.h"

namespace game {

void EnemyAnimationManager::OnUpgradeLevelChanged() {
    currentLevel = RequireComponent<EnemyManager>(object()).currentPlayerLevel;
    BaseAnimationManager::OnUpgradeLevelChanged();
}

}  // namespace game

IMMUNE_REGISTER(game::EnemyAnimationManager) {
    type.Base<game::BaseAnimationManager>();
}
