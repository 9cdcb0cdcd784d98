/*
 * Carries a body through one physics step and writes the result to its transform. Integrate spends
 * the force gathered since its last call, updates both velocities and then moves and turns the
 * object by them. InverseMass is where mass and the kinematic flag decide how strongly a push
 * acts.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/data/codec.h"
#include "engine/data/type_registry.h"
#include "engine/physics/field_warning.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

float Rigidbody::InverseMass() const {
    return !isKinematic && mass > 0.f ? 1.f / mass : 0.f;
}

void Rigidbody::OnValidate() {
    // Negated so that a NaN mass is replaced too, not just zero and negative ones.
    if (!(mass > 0.f)) {
        WarnField(*this, fmt::format("mass {} must be above 0; using 1", mass));
        mass = 1.f;
    }
    KeepNonNegative(*this, "drag", drag);
    KeepNonNegative(*this, "angularDrag", angularDrag);
}

// Semi-implicit Euler: the new velocity moves the body, which keeps resting contacts steady.
void Rigidbody::Integrate(float dt, vec3 gravity) {
    // Cleared before the kinematic test, so forces added to a kinematic body do not pile up and
    // act once it turns dynamic.
    vec3 force = force_;
    force_ = vec3(0.f);
    if (isKinematic) return;
    vec3 acceleration = force * InverseMass() + (useGravity ? gravity : vec3(0.f));
    velocity += acceleration * dt;
    // Divided rather than scaled by (1 - drag dt), so a large drag stops the body without reversing
    // it.
    velocity /= 1.f + std::max(drag, 0.f) * dt;
    angularVelocity /= 1.f + std::max(angularDrag, 0.f) * dt;

    Transform& t = transform();
    t.SetPosition(t.Position() + velocity * dt);
    float spin = glm::length(angularVelocity);
    // The turn multiplies from the left because angularVelocity is about the world axes; without
    // spin there is no axis to normalise.
    if (spin > 0.f) t.SetRotation(glm::angleAxis(spin * dt, angularVelocity / spin) * t.Rotation());
}

}  // namespace engine

IMMUNE_REGISTER(engine::Rigidbody) {
    type.Field("velocity", &engine::Rigidbody::velocity)
        .Field("angularVelocity", &engine::Rigidbody::angularVelocity)
        .Field("mass", &engine::Rigidbody::mass)
        .Field("drag", &engine::Rigidbody::drag)
        .Field("angularDrag", &engine::Rigidbody::angularDrag)
        .Field("useGravity", &engine::Rigidbody::useGravity)
        .Field("isKinematic", &engine::Rigidbody::isKinematic);
}
