#pragma once
// A body the physics step moves: gravity, forces, drag and contact response. The colliders on
// its object and on the objects below it move with it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody : public Component {
  public:
    vec3 velocity{0.f};         // world units per second
    vec3 angularVelocity{0.f};  // radians per second about the world axes
    float mass = 1.f;
    float drag = 0.f;  // share of the speed lost per second, roughly
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved by game code only: it pushes dynamic bodies and is never pushed or integrated.
    bool isKinematic = false;

    // A force acting over the next physics step.
    void AddForce(vec3 force) { force_ += force; }
    // An instant change of momentum.
    void AddImpulse(vec3 impulse) { velocity += impulse * InverseMass(); }
    // 0 for kinematic bodies and for a mass that is not positive: contacts cannot move them.
    float InverseMass() const;

    void OnValidate() override;

  private:
    friend class PhysicsSystem;
    void Integrate(float dt, vec3 gravity);

    vec3 force_{0.f};
};

}  // namespace engine
