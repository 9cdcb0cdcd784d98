#pragma once
// One overlapping pair of colliders found by a physics step.

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/rigidbody.h"

#include <cstdint>

namespace engine {

class Collider;

enum class ContactKind : uint8_t { Trigger, Collision };

struct Contact {
    Collider* a = nullptr;  // the collider created first
    Collider* b = nullptr;
    ContactKind kind = ContactKind::Trigger;
    ContactManifold manifold;  // normal from a toward b
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    vec3 velocityA{0.f};  // before the step's response
    vec3 velocityB{0.f};
    // The physics system's entries of a and b, and whether the pair began in the last update.
    int idA = -1;
    int idB = -1;
    bool entered = false;
};

}  // namespace engine
