#pragma once
// Simple transform changes as handlers, for scene bindings and animation events.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

class TransfomInspectorAdapter : public engine::Component {
  public:
    // The object moved; its own when not set.
    engine::Ref<engine::Object> target;

    void Start() override;

    void SetStartPosition(engine::vec3 position) { _startPosition = position; }
    void ResetStartPosition();
    void ResetStartLocalPosition();
    void ResetPosition();
    void ResetLocalPosition();
    void MoveTo(engine::vec3 destination);
    void MoveToLocal(engine::vec3 destination);
    void ResetRotation();
    void ResetLocalRotation();
    // Euler angles in degrees.
    void RotateTo(engine::vec3 rotation);
    void RotateToLocal(engine::vec3 rotation);

  private:
    engine::Transform& Target();

    engine::vec3 _startPosition{0.f};
};

}  // namespace game
