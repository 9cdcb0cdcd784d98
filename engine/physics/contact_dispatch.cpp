/*
 * Turns one contact and phase into hook calls on the components of both sides. Dispatch picks the
 * hook bit from the kind and phase, and DeliverToSide gathers one side's matching components into
 * receivers_ before it calls them. Nested deliveries share that list as a stack: each works above
 * the size it found and cuts back to it when done. Trigger hooks receive the other collider,
 * collision hooks a Collision built from the receiving side's view.
 */
#include "engine/physics/contact_dispatch.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <array>

namespace engine {

namespace {

const char* HookName(ContactKind kind, ContactPhase phase) {
    // Rows follow the order of ContactKind and columns that of ContactPhase; reordering either
    // enum without this table would log the wrong hook.
    static constexpr std::array<std::array<const char*, 3>, 2> kNames{{
        {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"},
        {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
    }};
    return kNames[size_t(kind)][size_t(phase)];
}

vec3 VelocityOf(const Rigidbody* body) {
    return body ? body->velocity : vec3(0.f);
}

Collision CollisionFor(const Contact& contact, ContactPhase phase, bool selfIsA) {
    Collider& other = *(selfIsA ? contact.b : contact.a);
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = (selfIsA ? contact.bodyB : contact.bodyA).Get();
    if (phase == ContactPhase::Exit) {
        // An exit carries the contact as last seen, so its points and normal are left out. The
        // velocities are read from the bodies now, not from the stored ones, and a missing body
        // counts as standing still.
        const Rigidbody* own = (selfIsA ? contact.bodyA : contact.bodyB).Get();
        collision.relativeVelocity = VelocityOf(collision.rigidbody) - VelocityOf(own);
        return collision;
    }
    const ContactManifold& m = contact.manifold;
    collision.points.assign(m.points.begin(), m.points.begin() + m.pointCount);
    // The manifold's normal runs from a toward b, while a receiver expects it to run from the
    // other collider toward itself. With (0, 1, 0) stored, a gets (0, -1, 0) and b gets (0, 1, 0).
    collision.normal = selfIsA ? -m.normal : m.normal;
    collision.relativeVelocity =
        selfIsA ? contact.velocityB - contact.velocityA : contact.velocityA - contact.velocityB;
    return collision;
}

void Call(Component& c, ContactPhase phase, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter:
            c.OnTriggerEnter(other);
            break;
        case ContactPhase::Stay:
            c.OnTriggerStay(other);
            break;
        case ContactPhase::Exit:
            c.OnTriggerExit(other);
            break;
    }
}

void Call(Component& c, ContactPhase phase, const Collision& collision) {
    switch (phase) {
        case ContactPhase::Enter:
            c.OnCollisionEnter(collision);
            break;
        case ContactPhase::Stay:
            c.OnCollisionStay(collision);
            break;
        case ContactPhase::Exit:
            c.OnCollisionExit(collision);
            break;
    }
}

}  // namespace

uint32_t HookOf(ContactKind kind, ContactPhase phase) {
    // Indexed like the table of names, by kind and then phase, so the two must keep the same
    // order.
    static constexpr std::array<std::array<uint32_t, 3>, 2> kBits{{
        {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit},
        {kHookCollisionEnter, kHookCollisionStay, kHookCollisionExit},
    }};
    return kBits[size_t(kind)][size_t(phase)];
}

ContactDispatcher::ContactDispatcher() {
    // The receivers of a delivery and of the few made from inside its hooks, without growing.
    receivers_.reserve(64);
}

void ContactDispatcher::Dispatch(ContactPhase phase, const Contact& contact, uint32_t hooksA,
                                 uint32_t hooksB) {
    const uint32_t hook = HookOf(contact.kind, phase);
    if (hooksA & hook) DeliverToSide(phase, contact, true);
    if (hooksB & hook) DeliverToSide(phase, contact, false);
}

void ContactDispatcher::DeliverToSide(ContactPhase phase, const Contact& contact, bool selfIsA) {
    const Collider& self = *(selfIsA ? contact.a : contact.b);
    Collider& other = *(selfIsA ? contact.b : contact.a);
    const bool trigger = contact.kind == ContactKind::Trigger;
    const uint32_t hook = HookOf(contact.kind, phase);
    // The body is the one the step found for the collider, so no component search runs here.
    const Rigidbody* body = (selfIsA ? contact.bodyA : contact.bodyB).Get();

    // Taken before any hook runs, so hooks that add components do not disturb the walk; a
    // delivery made from inside a hook stacks its receivers above these.
    const size_t base = receivers_.size();
    auto gather = [&](const Object& o) {
        for (const auto& c : o.Components())
            if (c->Hooks() & hook) receivers_.push_back(c.get());
    };
    gather(self.object());
    // A body on the collider's own object is skipped here, or that object's hooks would run twice.
    if (body && &body->object() != &self.object()) gather(body->object());
    const size_t end = receivers_.size();
    if (end != base) {
        Collision collision;
        if (!trigger) collision = CollisionFor(contact, phase, selfIsA);
        const char* name = HookName(contact.kind, phase);
        for (size_t i = base; i < end; ++i) {
            // Read by index and copied out: a nested delivery may grow receivers_ and move its
            // storage, which would break an iterator or reference.
            Component* c = receivers_[i];
            // Tested just before the call, because an earlier hook may have switched this
            // component off since it was gathered.
            if (!c->IsActiveAndEnabled()) continue;
            Guarded(c, name, [&] {
                if (trigger)
                    Call(*c, phase, other);
                else
                    Call(*c, phase, collision);
            });
        }
    }
    receivers_.resize(base);
}

}  // namespace engine
