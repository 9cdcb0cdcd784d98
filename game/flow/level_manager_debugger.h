#pragma once
// The level manager front: at start-up hands the level set to the save manager and the loader
// and requests the current level; turns next-level and reload requests into level requests.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/signal.h"
#include "engine/vars/value_ref.h"
#include "game/flow/level_save_manager.h"

namespace game {

class LevelManagerDebugger : public engine::Component {
  public:
    void Start() override;

    void NextLevelRaise();
    void ReloadLevelRaise();

    // Debug switch for the tutorial skip. Needs the save manager found at start-up.
    bool SkipLevels() const { return skipLevels; }
    void SetSkipLevels(bool value);

    // As authored, for the data checks; null when not wired.
    const engine::ObjectList* LevelSet() const { return levelSet.Get(); }
    const engine::IntList* TutorialLevels() const { return skippableLevelsIndex.Get(); }

  private:
    engine::AssetRef<engine::ObjectList> levelSet;
    // Expected to share its value with the save manager's currentLevel.
    engine::IntRef currentLevel;
    engine::AssetRef<engine::IntSignal> requestLevel;
    engine::AssetRef<engine::Signal> unlockedNewLevel;
    // The tutorial list is handed over at start-up whatever this says.
    bool skipLevels = true;
    engine::AssetRef<engine::IntList> skippableLevelsIndex;
    bool forceLevel = false;
    int forceLevelIndex = 0;
    engine::Ref<LevelSaveManager> saveManager;

    IMMUNE_REFLECT(LevelManagerDebugger);
};

}  // namespace game
