#pragma once
// Copies the orientation of a reference frame (the player's runner unless set): after all
// per-frame updates the object faces the reference's back (or its forward, with reverseFace),
// with the reference's `axis` as up. It takes the reference's orientation, not the direction
// toward it.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/data/type_registry.h"

namespace game {

class CameraFacing : public engine::Component {
  public:
    enum class Axis { up, down, left, right, forward, back };

    bool reverseFace = false;
    Axis axis = Axis::up;

    // The unit vector the axis names; up for a value outside the enumeration.
    static engine::vec3 GetAxis(Axis refAxis);

    void Awake() override;
    void LateUpdate() override;

  private:
    // Set at creation to the object tagged "Player" when not authored.
    engine::Ref<engine::Object> referenceCamera;

    IMMUNE_REFLECT(CameraFacing);
};

}  // namespace game
