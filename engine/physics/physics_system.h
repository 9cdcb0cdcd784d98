#pragma once
// Rigid bodies, collider contacts and physics queries. Each physics step, in order: integrate the
// dynamic bodies; bring every collider's shape up to date with its transform; find the touching
// pairs (broad phase, then exact tests); push colliding bodies apart; report trigger and
// collision enter, stay and exit to both sides, in the order of the colliders' creation.
//
// Pairs: a trigger meets any other collider; two solid colliders meet when at least one moves with
// a non-kinematic body. Colliders of one object or of one body never meet each other. A collider
// that is disabled, deactivated or being destroyed exits its contacts at the next step, or, when
// it is destroyed before one comes, as it goes at the end of the frame.

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/aabb.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/world_shape.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;

inline constexpr uint32_t kAllLayers = ~0u;

enum class QueryTriggers { Collide, Ignore };

class PhysicsSystem : public System {
  public:
    // The grid broad phase unless another is given.
    explicit PhysicsSystem(std::unique_ptr<BroadPhase> broadPhase = nullptr);
    ~PhysicsSystem() override;

    vec3 gravity{0.f, -9.81f, 0.f};
    // Share of the approach speed a collision gives back: 0 stops dead, 1 bounces fully.
    float restitution = 0.f;

    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;

    // Queries see the transforms as they are at the call. A ray starting inside a collider does
    // not hit that collider. Ties go to the collider created first.
    std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the sphere, in creation order. A negative radius is a caller's fault and
    // throws.
    std::vector<Collider*> OverlapSphere(vec3 center, float radius, uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // Brings every collider's shape up to date with its transform; steps and queries do this.
    void SyncTransforms();

  private:
    struct Entry {
        Collider* collider = nullptr;  // null: a free id
        Rigidbody* body = nullptr;
        WorldShape shape;
        Aabb bounds;
        bool inBroadPhase = false;
        // A component on the collider's object or its body's object takes trigger hooks.
        bool hearsTriggers = false;
    };

    // Picks up what was created before the system was added.
    void Adopt(World& world);
    void Track(Component& component);
    Rigidbody* BodyOf(const Object& object) const;
    bool Passes(const Entry& entry, uint32_t layerMask, QueryTriggers triggers) const;
    std::vector<Contact> FindContacts();
    void Respond(const std::vector<Contact>& contacts) const;

    std::unique_ptr<BroadPhase> broadPhase_;
    ContactTracker tracker_;
    std::vector<Entry> entries_;  // by broad-phase id
    std::vector<int> freeIds_;
    std::unordered_map<const Collider*, int> idOf_;
    std::vector<Rigidbody*> bodies_;  // creation order
    std::unordered_map<const Object*, Rigidbody*> enabledBodyOn_;
    std::vector<std::pair<int, int>> pairs_;
    bool adopted_ = false;
};

}  // namespace engine
