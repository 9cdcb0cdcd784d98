#include "engine/physics/physics_system.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/grid_broad_phase.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_raycast.h"
#include "engine/physics/world_pose.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

bool HearsTriggers(const Object& o) {
    for (const auto& c : o.Components())
        if (c->Hooks() & kHookTrigger) return true;
    return false;
}

bool IsDynamic(const Rigidbody* body) {
    return body && !body->isKinematic;
}

vec3 VelocityOf(const Rigidbody* body) {
    return body ? body->velocity : vec3(0.f);
}

bool ByCreation(const Component* a, const Component* b) {
    return a->CreationIndex() < b->CreationIndex();
}

}  // namespace

PhysicsSystem::PhysicsSystem(std::unique_ptr<BroadPhase> broadPhase)
    : broadPhase_(broadPhase ? std::move(broadPhase) : std::make_unique<GridBroadPhase>()) {}

// The world destroys its objects before its systems: nothing tracked may be touched here.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::Adopt(World& world) {
    if (adopted_) return;
    adopted_ = true;
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([&](Object& o) {
            for (const auto& c : o.Components()) Track(*c);
        });
    std::sort(bodies_.begin(), bodies_.end(), ByCreation);
}

void PhysicsSystem::Track(Component& component) {
    if (component.object().IsDestroying()) return;
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        int id = int(entries_.size());
        if (!freeIds_.empty()) {
            id = freeIds_.back();
            freeIds_.pop_back();
        } else {
            entries_.emplace_back();
        }
        entries_[size_t(id)] = Entry{collider, nullptr, {}, {}, false};
        idOf_.emplace(collider, id);
    } else if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
        bodies_.push_back(body);
    }
}

void PhysicsSystem::OnComponentAdded(Component& component) {
    if (!adopted_)
        Adopt(component.world());
    else
        Track(component);
}

void PhysicsSystem::OnComponentRemoved(Component& component) {
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
        std::erase(bodies_, body);
        std::erase_if(enabledBodyOn_, [&](const auto& kv) { return kv.second == body; });
        for (Entry& e : entries_)
            if (e.body == body) e.body = nullptr;
        return;
    }
    auto* collider = dynamic_cast<Collider*>(&component);
    if (!collider) return;
    auto it = idOf_.find(collider);
    if (it == idOf_.end()) return;
    int id = it->second;
    idOf_.erase(it);
    broadPhase_->Remove(id);
    entries_[size_t(id)] = Entry{};
    freeIds_.push_back(id);
    // The collider still exists while its exits are delivered.
    for (const ContactEvent& e : tracker_.Forget(*collider)) DispatchContactEvent(e);
}

Rigidbody* PhysicsSystem::BodyOf(const Object& object) const {
    if (enabledBodyOn_.empty()) return nullptr;
    for (const Object* o = &object; o; o = o->Parent())
        if (auto it = enabledBodyOn_.find(o); it != enabledBodyOn_.end()) return it->second;
    return nullptr;
}

void PhysicsSystem::SyncTransforms() {
    // The same rule as Collider::AttachedRigidbody, without a component search per collider.
    enabledBodyOn_.clear();
    for (Rigidbody* body : bodies_)
        if (body->IsActiveAndEnabled()) enabledBodyOn_.try_emplace(&body->object(), body);

    // Pickups share their parent: its pose is worked out once for a run of siblings.
    const Object* lastParent = nullptr;
    WorldPose lastParentPose;
    auto poseOf = [&](const Object& o) {
        const Object* parent = o.Parent();
        if (!parent) return PoseUnder(WorldPose{}, o.transform);
        if (parent != lastParent) {
            lastParent = parent;
            lastParentPose = PoseOf(parent->transform);
        }
        return PoseUnder(lastParentPose, o.transform);
    };

    for (size_t id = 0; id < entries_.size(); ++id) {
        Entry& e = entries_[id];
        if (!e.collider) continue;
        bool live = e.collider->IsActiveAndEnabled();
        Aabb previous = e.bounds;
        if (live) {
            e.shape = e.collider->ShapeAt(poseOf(e.collider->object()));
            e.bounds = BoundsOf(e.shape);
            live = e.bounds.IsFinite();
        }
        if (!live) {
            if (e.inBroadPhase) broadPhase_->Remove(int(id));
            e.inBroadPhase = false;
            continue;
        }
        e.body = BodyOf(e.collider->object());
        e.hearsTriggers =
            HearsTriggers(e.collider->object()) || (e.body && HearsTriggers(e.body->object()));
        if (e.inBroadPhase) {
            if (e.bounds != previous) broadPhase_->Move(int(id), e.bounds);
        } else {
            broadPhase_->Insert(int(id), e.bounds);
            e.inBroadPhase = true;
        }
    }
}

std::vector<Contact> PhysicsSystem::FindContacts() {
    pairs_.clear();
    broadPhase_->FindPairs(pairs_);
    std::vector<Contact> contacts;
    for (auto [i, j] : pairs_) {
        const Entry* x = &entries_[size_t(i)];
        const Entry* y = &entries_[size_t(j)];
        if (x->collider->CreationIndex() > y->collider->CreationIndex()) std::swap(x, y);
        if (&x->collider->object() == &y->collider->object()) continue;
        if (x->body && x->body == y->body) continue;
        ContactKind kind = ContactKind::Trigger;
        if (!x->collider->isTrigger && !y->collider->isTrigger) {
            if (!IsDynamic(x->body) && !IsDynamic(y->body)) continue;
            kind = ContactKind::Collision;
        } else if (!x->hearsTriggers && !y->hearsTriggers) {
            continue;  // nobody would hear it: two pickups side by side
        }
        auto manifold = Collide(x->shape, y->shape);
        if (!manifold) continue;
        contacts.push_back({x->collider, y->collider, kind, *manifold, x->body, y->body,
                            VelocityOf(x->body), VelocityOf(y->body)});
    }
    return contacts;
}

// Moves the bodies apart along the normal in proportion to their inverse masses, then takes
// away the approaching part of their relative velocity (giving back the restitution share).
// A body touching several colliders is moved only as far as the deepest contact needs.
void PhysicsSystem::Respond(const std::vector<Contact>& contacts) const {
    float bounce = std::clamp(restitution, 0.f, 1.f);
    std::unordered_map<const Rigidbody*, vec3> moved;
    auto movedOf = [&](const Rigidbody* body) { return body ? moved[body] : vec3(0.f); };
    for (const Contact& c : contacts) {
        if (c.kind != ContactKind::Collision) continue;
        Rigidbody* a = c.bodyA.Get();
        Rigidbody* b = c.bodyB.Get();
        float inverseA = a ? a->InverseMass() : 0.f;
        float inverseB = b ? b->InverseMass() : 0.f;
        float total = inverseA + inverseB;
        if (total <= 0.f) continue;
        vec3 n = c.manifold.normal;
        float depth = c.manifold.depth - glm::dot(movedOf(b) - movedOf(a), n);
        if (depth > 0.f) {
            if (inverseA > 0.f) {
                vec3 step = -n * (depth * inverseA / total);
                a->transform().Translate(step);
                moved[a] += step;
            }
            if (inverseB > 0.f) {
                vec3 step = n * (depth * inverseB / total);
                b->transform().Translate(step);
                moved[b] += step;
            }
        }
        float approach = glm::dot(VelocityOf(b) - VelocityOf(a), n);
        if (approach >= 0.f) continue;
        float impulse = -(1.f + bounce) * approach / total;
        if (inverseA > 0.f) a->velocity -= n * (impulse * inverseA);
        if (inverseB > 0.f) b->velocity += n * (impulse * inverseB);
    }
}

void PhysicsSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Physics) return;
    Adopt(world);
    // Inside a physics step the frame time is the fixed step.
    float dt = world.time.deltaTime;
    for (Rigidbody* body : bodies_)
        if (body->IsActiveAndEnabled()) body->Integrate(dt, gravity);
    SyncTransforms();
    std::vector<ContactEvent> events = tracker_.Update(FindContacts());
    Respond(tracker_.Current());
    for (const ContactEvent& e : events) DispatchContactEvent(e);
}

bool PhysicsSystem::Passes(const Entry& entry, uint32_t layerMask, QueryTriggers triggers) const {
    if (!entry.inBroadPhase) return false;
    if (triggers == QueryTriggers::Ignore && entry.collider->isTrigger) return false;
    int layer = entry.collider->object().layer;
    return layer >= 0 && layer < 32 && (layerMask >> layer & 1u);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    vec3 unit = Normalize(direction);
    if (unit == vec3(0.f) || !(maxDistance >= 0.f)) return std::nullopt;
    SyncTransforms();
    std::optional<RaycastHit> best;
    for (const Entry& e : entries_) {
        if (!e.collider || !Passes(e, layerMask, triggers)) continue;
        auto hit = RaycastShape(e.shape, origin, unit, maxDistance);
        if (!hit) continue;
        bool better = !best || hit->distance < best->distance ||
                      (hit->distance == best->distance &&
                       e.collider->CreationIndex() < best->collider->CreationIndex());
        if (better)
            best =
                RaycastHit{e.collider, origin + unit * hit->distance, hit->normal, hit->distance};
    }
    return best;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(vec3 center, float radius, uint32_t layerMask,
                                                    QueryTriggers triggers) {
    if (!(radius >= 0.f)) throw std::invalid_argument("OverlapSphere needs a radius of 0 or more");
    SyncTransforms();
    WorldShape probe = SphereShape{center, radius};
    std::vector<int> ids;
    broadPhase_->Query(BoundsOf(probe), ids);
    std::vector<Collider*> found;
    for (int id : ids) {
        const Entry& e = entries_[size_t(id)];
        if (Passes(e, layerMask, triggers) && Collide(probe, e.shape)) found.push_back(e.collider);
    }
    std::sort(found.begin(), found.end(), ByCreation);
    return found;
}

}  // namespace engine
