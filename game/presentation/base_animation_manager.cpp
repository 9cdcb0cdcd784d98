/*
 * Each of the four state operations passes Enter its state and a pointer to the PlayerLevel member
 * that holds its trigger name. Enter stores the state, reads the name from currentLevel and sets
 * it on the animator. OnUpgradeLevelChanged goes the other way, from the stored state back to its
 * operation, so currentLevel must already point at the new level when it runs.
 */
#include "game/presentation/base_animation_manager.h"

#include "engine/core/errors.h"
#include "engine/data/codec.h"

namespace game {

void BaseAnimationManager::WalkAnimation() {
    Enter(AnimationStates::Walk, &PlayerLevel::walkAnimation);
}

void BaseAnimationManager::IdleAnimation() {
    Enter(AnimationStates::Idle, &PlayerLevel::idleAnimation);
}

void BaseAnimationManager::CheersAnimation() {
    Enter(AnimationStates::Cheers, &PlayerLevel::cheersAnimation);
    // Comes after Enter, which throws when there is no level; in that case the face does not cheer
    // either.
    animator->SetTrigger("cheerFace");
}

void BaseAnimationManager::LoseAnimation() {
    Enter(AnimationStates::Lose, &PlayerLevel::loseAnimation);
}

// Calls the public operations rather than Enter, so a runner that is cheering gets "cheerFace"
// again along with the new level's body trigger.
void BaseAnimationManager::OnUpgradeLevelChanged() {
    switch (currentAnimationState) {
        case AnimationStates::Walk:
            return WalkAnimation();
        case AnimationStates::Cheers:
            return CheersAnimation();
        case AnimationStates::Lose:
            return LoseAnimation();
        case AnimationStates::Idle:
            break;
    }
    // Idle, and any value out of the enumeration's range.
    IdleAnimation();
}

void BaseAnimationManager::Enter(AnimationStates state, const std::string PlayerLevel::*trigger) {
    // Recorded before anything can fail, so a broken trigger call still leaves the new state.
    currentAnimationState = state;
    if (!currentLevel)
        throw engine::MissingReferenceError("no upgrade level (PlayerLevel) to take triggers from");
    animator->SetTrigger(currentLevel->*trigger);
}

}  // namespace game

IMMUNE_REGISTER(game::BaseAnimationManager) {
    // The constructor is protected, so the type is registered as abstract and objects carry one of
    // its subclasses.
    type.Abstract()
        .Field("animator", &game::BaseAnimationManager::animator)
        .Field("currentAnimationState", &game::BaseAnimationManager::currentAnimationState)
        .Handler("WalkAnimation", &game::BaseAnimationManager::WalkAnimation)
        .Handler("IdleAnimation", &game::BaseAnimationManager::IdleAnimation)
        .Handler("CheersAnimation", &game::BaseAnimationManager::CheersAnimation)
        .Handler("LoseAnimation", &game::BaseAnimationManager::LoseAnimation)
        .Handler("OnUpgradeLevelChanged", &game::BaseAnimationManager::OnUpgradeLevelChanged);
}
