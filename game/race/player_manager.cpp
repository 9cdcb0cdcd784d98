/*
 * Supplies the player's side of the runner logic in its base class. A level reset clears the
 * effect flag and returns the animation to idle, and a rung change goes into the shared LevelData
 * for its readers.
 */
#include "game/race/player_manager.h"

#include "engine/data/codec.h"
#include "game/presentation/animation_manager.h"
#include "game/race/player_upgrade_manager.h"
#include "game/race/require_component.h"

namespace game {

void PlayerManager::ResetForLevel() {
    auto& upgrade = RequireComponent<PlayerUpgradeManager>(object());
    auto& animation = RequireComponent<AnimationManager>(object());
    upgrade.useFX = false;
    // A fresh level starts with the idle trigger of rung 0.
    animation.currentAnimationState = AnimationStates::Idle;
}

void PlayerManager::StoreLevels(const PlayerLevel& oldLevel, const PlayerLevel& newLevel) {
    LevelData& data = *currentLevelData;
    // Both are pointers to the caller's rungs, not copies, so the rungs must stay in place for as
    // long as LevelData is read.
    data.oldPlayerLevel = &oldLevel;
    data.currentPlayerLevel = &newLevel;
}

}  // namespace game

IMMUNE_REGISTER(game::PlayerManager) {
    type.Base<game::BaseRunnerManager>()
        .Field("currentLevel", &game::PlayerManager::currentLevel)
        .Field("currentLevelData", &game::PlayerManager::currentLevelData)
        .Field("onLevelChanged", &game::PlayerManager::onLevelChanged);
}
