#pragma once
// Caps the speed of a rigid body at every physics step. The cap can be overridden for good or for
// a time of real seconds, after which it returns to the authored one.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"
#include "engine/physics/rigidbody.h"

namespace game {

class RigidbodyVelocityLimiter : public engine::Component {
  public:
    float maxVelocity = 100.f;

    void Awake() override;
    void OnValidate() override;
    void FixedUpdate() override;

    // A pending temporary restore still fires and resets the cap.
    void OverrideMaxVelocity(float newMax);
    // Replaces any pending restore with one after duration real seconds.
    void TemporarilyOverrideMaxVelocity(float newMax, float duration);
    void RestoreInitialLimit();

    float CurrentMaxVelocity() const { return currMaxVelocity; }

  private:
    engine::Routine RestoreInitialVelocityRoutine(float duration);

    engine::Ref<engine::Rigidbody> rigidbody;
    float currMaxVelocity = 0.f;
    float initialSpeedLimit = 0.f;
    engine::RoutineHandle tempVelocityRoutine;

    IMMUNE_REFLECT(RigidbodyVelocityLimiter);
};

}  // namespace game
