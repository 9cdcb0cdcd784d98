#pragma once
// Keeps its object behind and above a target, looking down the way the target faces: offset is
// in the target's frame (x right, y up, z forward; negative z is behind), the look point is
// lookAhead units in front of the target and lookHeight above it. Follows smoothly and jumps
// when the target moved far at once (a new level).

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"

namespace engine {

class Object;

class ChaseCamera : public Component {
  public:
    Ref<Object> target;
    vec3 offset{0.f, 5.f, -7.f};
    float lookAhead = 6.f;
    float lookHeight = 1.f;
    // Per second: how quickly the camera closes the gap to its wanted pose.
    float sharpness = 6.f;
    // A gap above this jumps instead of gliding.
    float snapDistance = 20.f;

    void LateUpdate() override;

  private:
    bool placed_ = false;
};

}  // namespace engine
