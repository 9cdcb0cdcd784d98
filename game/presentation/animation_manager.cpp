/*
 * Refreshes the inherited currentLevel from the shared level data whenever the upgrade level
 * changes.
 */
#include "game/presentation/animation_manager.h"

#include "engine/data/codec.h"

namespace game {

void AnimationManager::OnUpgradeLevelChanged() {
    // Set before the base call, so the base handler already finds the new rung.
    currentLevel = currentLevelData->currentPlayerLevel;
    BaseAnimationManager::OnUpgradeLevelChanged();
}

}  // namespace game

IMMUNE_REGISTER(game::AnimationManager) {
    type.Base<game::BaseAnimationManager>().Field("currentLevelData",
                                                  &game::AnimationManager::currentLevelData);
}
