#pragma once
// Scatters decor beside the level's track when a level loads: Poisson-spaced spots in a band on
// each side of the road, the same spots every time a level is played (seeded by the level's name).

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"

#include <cstdint>
#include <vector>

namespace game {

class DecorScatter : public engine::Component {
  public:
    // The live level; the decor becomes its child and goes with it.
    engine::AssetRef<engine::SharedObject> currentLevelObject;
    // Templates drawn from at random for each spot.
    std::vector<engine::Ref<engine::Object>> decor;
    // Least distance between two pieces.
    float spacing = 4.f;
    // Kept clear on each side of the centre line.
    float roadHalfWidth = 4.f;
    // Width of the decor band beyond that.
    float bandWidth = 10.f;
    // Below the road's surface (the road floats).
    float drop = 0.f;
    int samplesBeforeRejection = 20;

    void OnLevelLoaded();

    static uint32_t SeedOf(const std::string& levelName);
};

}  // namespace game
