#pragma once
// Swaps a runner's props when its rung changes and plays the upgrade effect, the same for the
// player and every rival. The old rung's props are hidden before the new rung's are shown, so a
// prop on both stays. The effect flag is cleared at each level load and set by the first swap,
// so the level-load announcement plays no effect and every later change does.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "game/flow/player_level.h"

namespace game {

class BaseUpgradeManager : public engine::Component {
  public:
    engine::Ref<engine::Object> upgradeFX;

    void OnUpgradeLevelChanged();

  protected:
    BaseUpgradeManager() = default;

    virtual const PlayerLevel* OldLevel() const = 0;
    virtual const PlayerLevel* NewLevel() const = 0;
    virtual bool& EffectFlag() = 0;

  private:
    IMMUNE_REFLECT(BaseUpgradeManager);
};

}  // namespace game
