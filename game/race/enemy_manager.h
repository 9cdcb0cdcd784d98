#pragma once
// A rival's upgrade ladder. Its rung index and announcement are per-rival copies and its rungs
// are kept here, so rivals never disturb each other or the player.

#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/ui/text.h"
#include "engine/vars/local.h"
#include "game/race/base_runner_manager.h"

#include <string>

namespace game {

class EnemyManager : public BaseRunnerManager {
  public:
    engine::LocalInt currentLevel;
    // Rungs of playerLevels; written before every announcement.
    const PlayerLevel* oldPlayerLevel = nullptr;
    const PlayerLevel* currentPlayerLevel = nullptr;
    engine::LocalSignal onLevelChanged;
    // The rival's reference point for the AI.
    engine::Ref<engine::Object> pivot;
    std::string enemyName;
    engine::Ref<engine::Text> enemyNameText;

    void SetEnemyName(const std::string& enemyNameSTR);

    const engine::SharedInt* RungIndex() const override { return currentLevel.Get(); }

  protected:
    void ResetForLevel() override;
    engine::SharedInt& LevelIndex() override { return *currentLevel; }
    void StoreLevels(const PlayerLevel& oldLevel, const PlayerLevel& newLevel) override;
    engine::Signal& LevelChanged() override { return *onLevelChanged; }

  private:
    IMMUNE_REFLECT(EnemyManager);
};

}  // namespace game
