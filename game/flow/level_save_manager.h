#pragma once
// The player's progress in the settings store. Turns every level request into the index to
// load: the index wraps over the level set, the tutorial levels are played on the first pass
// only, and the player-facing level number only grows.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

#include <string>

namespace game {

class LevelSaveManager : public engine::Component {
  public:
    // Set by the level manager front at start-up; only its count is used here.
    engine::AssetRef<engine::ObjectList> levelSet;

    // Level indices skipped after the first pass; none skips nothing.
    engine::IntList* TutorialLevels() const { return _tutorialLevels; }
    void SetTutorialLevels(engine::IntList* levels) { _tutorialLevels = levels; }

    void LoadPlayerPref();
    void UpdatePlayerPref();
    void UpdatePlayerTotalLevel();

  private:
    std::string PlayedKey() const { return saveKey + "Played"; }
    // Whether this request skips the tutorial levels; notes the end of the first pass.
    bool TutorialPassOver(int levelCount) const;
    // The first index from `index` on that is not a tutorial level, wrapping over the set.
    int SkipTutorialLevels(int index, int levelCount) const;

    engine::AssetRef<engine::IntSignal> dataLoaded;
    engine::AssetRef<engine::SharedInt> currentLevel;
    engine::AssetRef<engine::SharedInt> levelsPlayed;
    std::string saveKey = "LevelIndex";
    bool initialized = false;
    engine::IntList* _tutorialLevels = nullptr;

    IMMUNE_REFLECT(LevelSaveManager);
};

}  // namespace game
