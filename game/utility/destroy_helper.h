#pragma once
// Destroys its target (its own object when none is set), at once or after a delay of game time.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"

namespace game {

class DestroyHelper : public engine::Component {
  public:
    engine::Ref<engine::Object> target;

    engine::Object& Target();
    // At the end of the current frame.
    void Destroy();
    void DestroyDelayed(float delay);

  private:
    engine::Routine DestroyAfter(float delay);
};

}  // namespace game
