#include "engine/physics/contact_dispatch.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"

#include <array>

namespace engine {

namespace {

const char* HookName(ContactKind kind, ContactPhase phase) {
    static constexpr std::array<std::array<const char*, 3>, 2> kNames{{
        {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"},
        {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
    }};
    return kNames[size_t(kind)][size_t(phase)];
}

// Taken before any hook runs, so hooks that add components do not disturb the walk. The body is
// the one the step found for the collider, so no component search runs per delivery.
std::vector<Ref<Component>> Receivers(const Collider& self, const Rigidbody* body, uint32_t hook) {
    std::vector<Ref<Component>> out;
    auto gather = [&](const Object& o) {
        for (const auto& c : o.Components())
            if (c->Hooks() & hook) out.emplace_back(c.get());
    };
    gather(self.object());
    if (body && &body->object() != &self.object()) gather(body->object());
    return out;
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
        const Rigidbody* own = (selfIsA ? contact.bodyA : contact.bodyB).Get();
        collision.relativeVelocity = VelocityOf(collision.rigidbody) - VelocityOf(own);
        return collision;
    }
    const ContactManifold& m = contact.manifold;
    collision.points.assign(m.points.begin(), m.points.begin() + m.pointCount);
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

void DeliverToSide(const ContactEvent& event, bool selfIsA) {
    const Contact& contact = event.contact;
    const Collider& self = *(selfIsA ? contact.a : contact.b);
    Collider& other = *(selfIsA ? contact.b : contact.a);
    bool trigger = contact.kind == ContactKind::Trigger;
    const Rigidbody* body = (selfIsA ? contact.bodyA : contact.bodyB).Get();
    auto receivers = Receivers(self, body, trigger ? kHookTrigger : kHookCollision);
    if (receivers.empty()) return;
    Collision collision;
    if (!trigger) collision = CollisionFor(contact, event.phase, selfIsA);
    const char* name = HookName(contact.kind, event.phase);
    for (const auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Guarded(c, name, [&] {
            if (trigger)
                Call(*c, event.phase, other);
            else
                Call(*c, event.phase, collision);
        });
    }
}

}  // namespace

void DispatchContactEvent(const ContactEvent& event) {
    DeliverToSide(event, true);
    DeliverToSide(event, false);
}

}  // namespace engine
