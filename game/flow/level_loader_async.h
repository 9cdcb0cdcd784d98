#pragma once
// Brings a level of the level set into the scene: destroys the live level, waits a frame,
// instantiates the template, builds the models of every prop it may show, publishes it, waits a
// frame and announces it.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class LevelLoaderAsync : public engine::Component {
  public:
    // Set by the level manager front at start-up.
    engine::AssetRef<engine::ObjectList> levelSet;

    void StartLoadingLevel(int levelIndex);
    // Releases a load held by waitSignalBeforeLoad.
    void LoadAfterSignal();

  private:
    // A new load replaces one under way, so that only one level is ever alive.
    void BeginLoad(int levelIndex);
    engine::Routine LoadLevel(int levelIndex);

    engine::AssetRef<engine::Signal> onLevelLoaded;
    engine::AssetRef<engine::SharedObject> currentLevelObject;
    bool waitSignalBeforeLoad = false;
    int levelToLoad = 0;
    bool _loadHeld = false;
    engine::RoutineHandle _loading;

    IMMUNE_REFLECT(LevelLoaderAsync);
};

}  // namespace game
