#pragma once
// Authoring record: one rival of a level, placed along the track.

#include "engine/core/object.h"
#include "engine/data/type_registry.h"

#include <string>

namespace game {

struct LevelEnemiesData {
    // The rival's template.
    engine::Ref<engine::Object> obstacle;
    std::string EnemyName;
    float forwardPosition = 0.f;

    IMMUNE_REFLECT(LevelEnemiesData);
};

}  // namespace game
