#pragma once
// Authoring record: one pickup or obstacle of a level and where it stands.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

struct LevelPickables {
    // The pickup's template.
    engine::Ref<engine::Object> obstacle;
    engine::vec3 position{0.f};
    engine::quat rotation = engine::kIdentity;

    IMMUNE_REFLECT(LevelPickables);
};

}  // namespace game
