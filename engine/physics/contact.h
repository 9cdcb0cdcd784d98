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
};

}  // namespace engine
