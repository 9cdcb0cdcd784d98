#pragma once
// A generic collectable: every contact is logged, ends its rigid body's motion and is announced
// on its own signal; whatever that signal starts may finish with DestroyCollectable.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/local.h"

namespace game {

class CollectableBehavior : public engine::Component {
  public:
    engine::LocalSignal eventWhenCollide;

    void OnTriggerEnter(engine::Collider& other) override;
    void DestroyCollectable();

  private:
    IMMUNE_REFLECT(CollectableBehavior);
};

}  // namespace game
