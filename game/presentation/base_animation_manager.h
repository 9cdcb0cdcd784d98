#pragma once
// A runner's animation state holder: remembers the runner's situation and fires the trigger that
// the current upgrade level names for it. A change of upgrade level re-fires the trigger of the
// same situation, so the runner switches to the new level's variant without changing situation.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "game/flow/player_level.h"
#include "game/presentation/animation_states.h"

#include <string>

namespace game {

class BaseAnimationManager : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    // Walk until a state operation or the runner's manager says otherwise.
    AnimationStates currentAnimationState = AnimationStates::Walk;
    // The upgrade level whose trigger names are used; set by the subclasses.
    const PlayerLevel* currentLevel = nullptr;

    // Each records its state first, then fires its trigger, even when the state is unchanged.
    void WalkAnimation();
    void IdleAnimation();
    // Also fires the facial cheer, "cheerFace".
    void CheersAnimation();
    void LoseAnimation();

    // Subclasses take the new currentLevel first, then run this: re-enter the recorded state.
    virtual void OnUpgradeLevelChanged();

  protected:
    BaseAnimationManager() = default;

  private:
    void Enter(AnimationStates state, const std::string PlayerLevel::*trigger);

    IMMUNE_REFLECT(BaseAnimationManager);
};

}  // namespace game
