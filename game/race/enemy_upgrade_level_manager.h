#pragma once
// A rival's props and upgrade effect, from the rungs its own manager recorded.

#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "game/race/base_upgrade_manager.h"

namespace game {

class EnemyManager;

class EnemyUpgradeLevelManager : public BaseUpgradeManager {
  public:
    // The effect flag; public so that the rival's manager clears it at a level load.
    bool _useFX = false;

    void Awake() override;

  protected:
    const PlayerLevel* OldLevel() const override;
    const PlayerLevel* NewLevel() const override;
    bool& EffectFlag() override { return _useFX; }

  private:
    // The manager on the same object, found at creation.
    engine::Ref<EnemyManager> _enemyManager;

    IMMUNE_REFLECT(EnemyUpgradeLevelManager);
};

}  // namespace game
