#pragma once
// Rigid bodies, colliders and their contacts, stepped at the fixed physics rate; ray and overlap
// queries at any time of the frame.
//
// A step moves the bodies, re-reads the colliders that changed (moved, switched, re-shaped, or
// moving with a body), tests those against the colliders they may touch, responds to the
// collisions and delivers the contacts' transitions. A collider that sits still costs nothing:
// it is filed once and looked at only by the colliders that come near it. Which layers meet is
// the layer matrix: every pair of layers by default; IgnoreLayerCollision separates two.

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/aabb.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/contact_dispatch.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/world_shape.h"

#include <array>
#include <cstdint>
#include <functional>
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
inline constexpr int kLayerCount = 32;

enum class QueryTriggers { Collide, Ignore };

class PhysicsSystem : public System {
  public:
    using BroadPhaseMaker = std::function<std::unique_ptr<BroadPhase>()>;

    // Colliders are filed per layer in broad phases made by makeBroadPhase: grids unless told.
    explicit PhysicsSystem(BroadPhaseMaker makeBroadPhase = {});
    ~PhysicsSystem() override;

    vec3 gravity{0.f, -9.81f, 0.f};
    // Share of the approach speed a collision gives back: 0 stops dead, 1 bounces fully.
    float restitution = 0.f;

    // Whether colliders on layers a and b meet (both ways). Layers outside 0 to 31 meet every
    // layer.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;
    void OnComponentChanged(Component& component) override;
    void OnTransformChanged(Object& object) override;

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

    // Brings the colliders that changed up to date with their transforms; steps and queries do
    // this.
    void SyncTransforms();

  private:
    // Layers 0 to 31, and one more for objects on any other layer.
    static constexpr int kGrids = kLayerCount + 1;

    struct Entry {
        Collider* collider = nullptr;  // null: a free id
        Rigidbody* body = nullptr;
        WorldShape shape;
        Aabb bounds;
        // Hook bits of the components that hear this collider's contacts: on its object and on
        // its body's object.
        uint32_t hooks = 0;
        int grid = -1;            // the broad phase it is filed in, -1 when it takes no part
        int nextOnObject = -1;    // the next collider of the same object
        bool dirty = false;       // to be re-read at the next sync
        bool retest = false;      // re-read since the last step: its pairs are tested again
        uint64_t retestedAt = 0;  // the step that last tested its pairs
    };

    // Picks up what was created before the system was added.
    void Adopt(World& world);
    void Track(Component& component);
    void MarkDirty(int id);
    void MarkDirty(Object& object);
    void MarkAllDirty();
    // Takes the entry out of its object's chain.
    void Unlink(int id);
    void Resync(int id);
    void RefreshBodies();
    void RefreshWithBody();
    Rigidbody* BodyOf(const Object& object) const;
    static int GridOf(int layer);
    bool Passes(const Entry& entry, uint32_t layerMask, QueryTriggers triggers) const;
    BroadPhase& Grid(int grid);
    void FindContacts();
    void TestPair(int idX, int idY);
    void Respond(const std::vector<Contact>& contacts) const;
    void ReserveStepBuffers();
    void Deliver(ContactPhase phase, const Contact& contact);

    BroadPhaseMaker makeBroadPhase_;
    std::array<std::unique_ptr<BroadPhase>, kGrids> grids_;
    // Per grid, the grids its colliders meet.
    std::array<uint64_t, kGrids> meets_;
    ContactTracker tracker_;
    ContactDispatcher dispatcher_;
    std::vector<Entry> entries_;  // by id
    std::vector<int> freeIds_;
    // The first collider of each object that has one; the rest follow through nextOnObject.
    std::unordered_map<const Object*, int> firstOn_;
    std::vector<int> dirty_;
    std::vector<int> retest_;
    // Entries moving with a body are re-read every step.
    std::vector<int> withBody_;
    bool withBodyStale_ = false;
    bool collidersArrived_ = false;   // since the grids last made room
    std::vector<Rigidbody*> bodies_;  // creation order
    std::unordered_map<const Object*, Rigidbody*> enabledBodyOn_;
    bool bodiesChanged_ = true;
    std::vector<int> candidates_;
    std::vector<Contact> retested_;
    std::vector<ContactEvent> transitions_;
    uint64_t step_ = 0;
    bool adopted_ = false;
};

}  // namespace engine
