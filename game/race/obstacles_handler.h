#pragma once
// Publishes a level's pickups (the direct children of its object) as one list, nearest to the
// world origin first, for the rival AI and the health bar.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/list_asset.h"

namespace game {

class ObstaclesHandler : public engine::Component {
  public:
    engine::AssetRef<engine::ObjectList> allObstaclesAtom;

    void Awake() override;
    // Built once when the level object is created.
    void RefreshList();
    // The list is already complete when the level is announced.
    void OnLevelLoaded() {}

  private:
    IMMUNE_REFLECT(ObstaclesHandler);
};

}  // namespace game
