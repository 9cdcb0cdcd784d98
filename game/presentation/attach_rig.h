#pragma once
// Puts a prop's joints on the runner's main rig: every joint of the prop moves under the
// main-rig joint of the same name, so the prop follows the runner's animation.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

class AttachRig : public engine::Component {
  public:
    void Start() override;

  private:
    // Root joint of the main rig, searched by name.
    engine::Ref<engine::Object> _parentJoint;
    // Root of the prop, whose joints are named like the main rig's.
    engine::Ref<engine::Object> _prop;

    IMMUNE_REFLECT(AttachRig);
};

}  // namespace game
