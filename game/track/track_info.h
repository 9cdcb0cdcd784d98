#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "game/track/track.h"

namespace game {

// Holds the level's track on the object tagged "Track"; followers find it there.
class TrackInfo : public engine::Component {
  public:
    // A holder added without data starts with the authoring tool's default one-segment track.
    game::Track Track{engine::vec3(0.f)};

  private:
    IMMUNE_REFLECT(TrackInfo);
};

}  // namespace game
