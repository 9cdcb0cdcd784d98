#pragma once
// Gives each character one of its hair variants, drawn from its world's random stream.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

#include <vector>

namespace game {

class HairRandomizer : public engine::Component {
  public:
    engine::Ref<engine::Object> HeadJoint;
    // Templates of the variants; at least one is needed.
    std::vector<engine::Ref<engine::Object>> Hair;

    void Start() override;
};

}  // namespace game
