#pragma once
// The state of one level run: playing, won or failed. The outcome is written to gameState
// before the matching signal goes out, so every listener already reads it.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class BaseGameManager : public engine::Component {
  public:
    virtual void StartGameplay();
    virtual void LevelWin();
    virtual void LevelFail();
    virtual void LevelRetry();

  protected:
    BaseGameManager() = default;

    // Optional: skipped when unassigned.
    engine::AssetRef<engine::Signal> OnGameplayStart;
    engine::AssetRef<engine::Signal> OnLevelWin;
    engine::AssetRef<engine::Signal> OnLevelFail;
    engine::AssetRef<engine::Signal> OnLevelRetry;
    // Required.
    engine::AssetRef<engine::Signal> RequestNextLevel;
    engine::AssetRef<engine::Signal> RequestReloadLevel;
    engine::AssetRef<engine::SharedBool> gameState;

  private:
    static void RaiseIfAssigned(const engine::AssetRef<engine::Signal>& signal);

    IMMUNE_REFLECT(BaseGameManager);
};

}  // namespace game
