#pragma once
// Trails a target by one frame: shows the target's pose of the frame before (its rotation with
// this object's own starting local rotation on top). It detaches from its parent at start, and
// removes its whole object the frame after the target is gone. Runs after the default-order
// components (execution order 1000).

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

class FollowLastFrames : public engine::Component {
  public:
    engine::Ref<engine::Object> target;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    engine::quat rotationOffset = engine::kIdentity;
    engine::vec3 lastFramePos{0.f};
    engine::quat lastFrameRot = engine::kIdentity;
    bool recorded_ = false;
};

}  // namespace game
