#pragma once
// Fills in steps of one part in N, N being the live level's "Health" pickups.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/vars/list_asset.h"

namespace game {

class HealthBar : public engine::Component {
  public:
    engine::Ref<engine::Image> fillImage;
    // Steps taken in this level.
    int currentLevel = 0;
    // Steps that fill the bar.
    int maxLevels = 0;
    engine::AssetRef<engine::ObjectList> allObstacles;

    void OnLevelLoad();
    void OnLevelChanged();

  private:
    engine::TweenHandle _fill;

    IMMUNE_REFLECT(HealthBar);
};

}  // namespace game
