#pragma once
// Stands on an effect object and counts how often the effect was started (switched on).

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace pickups_test {

class EffectProbe : public engine::Component {
  public:
    // Added to a live object: counts from then on, the switch-on of the adding excluded.
    static EffectProbe& On(engine::Object& effect) {
        auto& probe = effect.AddComponent<EffectProbe>();
        probe.plays = 0;
        return probe;
    }
    void OnEnable() override { ++plays; }
    int plays = 0;
};

}  // namespace pickups_test
