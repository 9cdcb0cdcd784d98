#pragma once
// Tells tutorial levels from the others when a level has loaded, so that the tutorial hint is
// shown on the first ones only.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class TutorialLevelSignals : public engine::Component {
  public:
    // The index of the level in the level set, and the indices of the tutorial levels.
    engine::AssetRef<engine::SharedInt> currentLevel;
    engine::AssetRef<engine::IntList> tutorialLevels;
    engine::AssetRef<engine::Signal> onTutorialLevel;
    engine::AssetRef<engine::Signal> onOtherLevel;

    // Raises onTutorialLevel or onOtherLevel.
    void OnLevelLoaded();

  private:
    IMMUNE_REFLECT(TutorialLevelSignals);
};

}  // namespace game
