#pragma once
// A rival's animation state holder: takes the upgrade level from the rival's own manager. It is
// not set to Idle at a level load, so a rival that was never given a state walks.

#include "engine/data/type_registry.h"
#include "game/presentation/base_animation_manager.h"

namespace game {

class EnemyAnimationManager : public BaseAnimationManager {
  public:
    void OnUpgradeLevelChanged() override;

  private:
    IMMUNE_REFLECT(EnemyAnimationManager);
};

}  // namespace game
