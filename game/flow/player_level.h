#pragma once
// One rung of a runner's upgrade ladder: animation triggers, speed factor and the props it shows.

#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"

#include <string>
#include <vector>

namespace game {

struct PlayerLevel {
    // Display name for designers; the game does not read it.
    std::string levelName;
    std::string idleAnimation;
    std::string walkAnimation;
    std::string cheersAnimation;
    std::string loseAnimation;
    engine::AssetRef<engine::SharedFloat> speedMultiplier;
    // Shown while on this rung, hidden otherwise.
    std::vector<engine::Ref<engine::Object>> playerHang;

    IMMUNE_REFLECT(PlayerLevel);
};

}  // namespace game
