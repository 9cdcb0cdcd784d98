/*
 * Keeps a table of collider entries addressed by reusable ids and drives both the physics step and
 * the queries from it. Notifications about components and transforms mostly just flag entries;
 * SyncTransforms later re-reads the flagged ones, refiles them in their layer's broad phase and
 * queues them in retest_. A step integrates the bodies, syncs, turns retest_ into fresh contacts,
 * has tracker_ work out the transitions, then responds and delivers. Queries run the same sync but
 * leave retest_ standing, so the next step still tests what a query has already re-read.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/grid_broad_phase.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_raycast.h"
#include "engine/physics/world_pose.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr uint32_t kContactHooks = kHookTrigger | kHookCollision;

uint32_t HooksOn(const Object& o) {
    uint32_t hooks = 0;
    for (const auto& c : o.Components()) hooks |= c->Hooks();
    return hooks & kContactHooks;
}

// A missing body counts as not dynamic, so a collider without one is as immovable as a kinematic
// body.
bool IsDynamic(const Rigidbody* body) {
    return body && !body->isKinematic;
}

vec3 VelocityOf(const Rigidbody* body) {
    return body ? body->velocity : vec3(0.f);
}

// Ids are reused and say nothing about age, so any order that callers can see goes by creation
// index instead.
bool ByCreation(const Component* a, const Component* b) {
    return a->CreationIndex() < b->CreationIndex();
}

// Only the matrix setter is this strict; GetIgnoreLayerCollision accepts any layer and sends odd
// ones through GridOf.
void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw std::invalid_argument("layer " + std::to_string(layer) + " is not one of 0 to " +
                                    std::to_string(kLayerCount - 1));
}

}  // namespace

PhysicsSystem::PhysicsSystem(BroadPhaseMaker makeBroadPhase)
    : makeBroadPhase_(makeBroadPhase ? std::move(makeBroadPhase) : BroadPhaseMaker([] {
          return std::make_unique<GridBroadPhase>();
      })) {
    // With 33 grids this sets bits 0 to 32, so all grids meet at first. The shift has to be done
    // in 64 bits, since bit 32 does not fit in 32.
    meets_.fill((uint64_t(1) << kGrids) - 1);
}

// The world destroys its objects before its systems: nothing tracked may be touched here.
PhysicsSystem::~PhysicsSystem() = default;

// Layers such as -1 and 40 share slot 32. CheckLayer keeps IgnoreLayerCollision from clearing that
// slot's bits, so its colliders go on meeting all layers.
int PhysicsSystem::GridOf(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : kLayerCount;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    const bool was = GetIgnoreLayerCollision(a, b);
    // Both rows must change together. FindContacts reads the row of the collider being retested
    // and lets the smaller id test a shared pair, so a one-sided row could drop the pair
    // altogether.
    auto set = [&](int from, int to) {
        if (ignore)
            meets_[size_t(from)] &= ~(uint64_t(1) << to);
        else
            meets_[size_t(from)] |= uint64_t(1) << to;
    };
    set(a, b);
    set(b, a);
    // Pairs that stayed apart, or together, only because of the matrix are tested again.
    if (was != ignore) MarkAllDirty();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    return !(meets_[size_t(GridOf(a))] >> GridOf(b) & 1u);
}

// Broad phases are made when the first collider is filed on their layer, so code that reads grids_
// directly has to expect null slots.
BroadPhase& PhysicsSystem::Grid(int grid) {
    auto& slot = grids_[size_t(grid)];
    if (!slot) slot = makeBroadPhase_();
    return *slot;
}

// Runs once, from the first added component or the first step, whichever comes first.
// OnComponentAdded returns right after it because the walk is relied on to find the new component
// too; tracking it again would give it a second id.
void PhysicsSystem::Adopt(World& world) {
    if (adopted_) return;
    adopted_ = true;
    for (int i = 0; i < world.RootCount(); ++i)
        world.GetRoot(i).VisitTree([&](Object& o) {
            for (const auto& c : o.Components()) Track(*c);
        });
    // The walk meets bodies in tree order, but RefreshBodies needs creation order to pick the
    // oldest enabled body of an object.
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
        entries_[size_t(id)] = Entry{};
        entries_[size_t(id)].collider = collider;
        collider->physicsId_ = id;
        // A further collider becomes the new head of its object's chain. With id 4 present and 7
        // arriving, firstOn_ changes to 7, whose nextOnObject is 4, and 4 still ends the chain
        // with -1.
        auto [first, added] = firstOn_.try_emplace(&collider->object(), id);
        if (!added) {
            entries_[size_t(id)].nextOnObject = first->second;
            first->second = id;
        }
        // Paired with the UnwatchTransform in OnComponentRemoved, one call per tracked collider.
        collider->object().WatchTransform();
        MarkDirty(id);
        collidersArrived_ = true;
    } else if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
        bodies_.push_back(body);
        bodiesChanged_ = true;
    }
}

// Colliders arrive with their level; before the first step that sees them, the buffers a step
// fills get room for all of them (every collider in two contacts), so a step that meets more
// contacts than any before it allocates nothing in the middle of a race. Never during a step:
// hooks that create colliders run while these buffers are walked.
void PhysicsSystem::ReserveStepBuffers() {
    const size_t colliders = entries_.size();
    // Growing to at least twice the old capacity keeps a slow trickle of colliders from
    // reallocating again and again: a capacity of 100 asked for 101 becomes 200.
    auto reserve = [](auto& buffer, size_t room) {
        if (buffer.capacity() < room) buffer.reserve(std::max(room, 2 * buffer.capacity()));
    };
    reserve(dirty_, colliders);
    reserve(retest_, colliders);
    reserve(candidates_, 2 * colliders);
    reserve(retested_, 2 * colliders);
    reserve(transitions_, 2 * colliders);
    reserve(withBody_, colliders);
    tracker_.Reserve(2 * colliders);
    if (!collidersArrived_) return;
    collidersArrived_ = false;
    RefreshWithBody();  // the step's reads may have found new bodies
    std::vector<int> movers;
    for (size_t grid = 0; grid < grids_.size(); ++grid) {
        if (!grids_[grid]) continue;
        movers.clear();
        for (int id : withBody_)
            if (entries_[size_t(id)].grid == int(grid)) movers.push_back(id);
        grids_[grid]->KeepRoom(movers);
    }
}

// The flag keeps an id from being queued twice, and free ids are ignored, which lets MarkAllDirty
// run over the whole table.
void PhysicsSystem::MarkDirty(int id) {
    Entry& e = entries_[size_t(id)];
    if (!e.collider || e.dirty) return;
    e.dirty = true;
    dirty_.push_back(id);
}

void PhysicsSystem::MarkDirty(Object& object) {
    auto it = firstOn_.find(&object);
    if (it == firstOn_.end()) return;
    for (int id = it->second; id >= 0; id = entries_[size_t(id)].nextOnObject) MarkDirty(id);
}

void PhysicsSystem::MarkAllDirty() {
    for (size_t id = 0; id < entries_.size(); ++id) MarkDirty(int(id));
}

void PhysicsSystem::OnComponentAdded(Component& component) {
    if (!adopted_) {
        Adopt(component.world());
        return;
    }
    Track(component);
    const uint32_t hooks = component.Hooks() & kContactHooks;
    if (!hooks) return;
    // A new listener hears from now on, also the deliveries still to come in this step.
    Object& o = component.object();
    if (auto it = firstOn_.find(&o); it != firstOn_.end())
        for (int id = it->second; id >= 0; id = entries_[size_t(id)].nextOnObject)
            entries_[size_t(id)].hooks |= hooks;
    // The body may sit on this object while its colliders sit on children, which the chain above
    // does not reach.
    RefreshWithBody();
    for (int id : withBody_)
        if (Entry& e = entries_[size_t(id)]; e.body && &e.body->object() == &o) e.hooks |= hooks;
    // TestPair drops trigger pairs that nobody hears, so the object's own colliders are tested
    // again now that somebody listens. Colliders moving with a body here are re-read at each sync
    // anyway.
    MarkDirty(o);
}

void PhysicsSystem::OnComponentRemoved(Component& component) {
    if (auto* body = dynamic_cast<Rigidbody*>(&component)) {
        std::erase(bodies_, body);
        // The body's pointers are dropped at once, not at the next refresh, so that neither BodyOf
        // nor an entry can hand out a body that is gone. The refresh then looks for another body
        // for its colliders.
        std::erase_if(enabledBodyOn_, [&](const auto& kv) { return kv.second == body; });
        for (Entry& e : entries_)
            if (e.body == body) e.body = nullptr;
        bodiesChanged_ = true;
        withBodyStale_ = true;
        return;
    }
    // The hook bits are recomputed at the next sync; until then they may still name a listener
    // that has left.
    if (component.Hooks() & kContactHooks) MarkDirty(component.object());
    auto* collider = dynamic_cast<Collider*>(&component);
    if (!collider || collider->physicsId_ < 0) return;
    const int id = collider->physicsId_;
    Entry& e = entries_[size_t(id)];
    if (e.grid >= 0) grids_[size_t(e.grid)]->Remove(id);
    if (e.body) withBodyStale_ = true;
    Unlink(id);
    // Blanked only now: leaving the grid, the stale flag and Unlink all read the entry's old
    // values.
    e = Entry{};
    freeIds_.push_back(id);
    collider->physicsId_ = -1;
    collider->object().UnwatchTransform();
    // The collider still exists while its exits are delivered.
    transitions_.clear();
    // This is the same buffer Run walks while it delivers, so a removal must not arrive in the
    // middle of that delivery.
    tracker_.Forget(*collider, transitions_);
    // The entry is already blank here, so there are no hook bits left to pass along as Deliver
    // does.
    for (const ContactEvent& event : transitions_) dispatcher_.Dispatch(event.phase, event.contact);
    transitions_.clear();
}

// Needs the entry's collider and nextOnObject intact. In the chain 9, 7, 4, removing 7 links 9 to
// 4, and removing 9 makes 7 the first; removing the last collider drops the object from firstOn_.
void PhysicsSystem::Unlink(int id) {
    auto it = firstOn_.find(&entries_[size_t(id)].collider->object());
    if (it == firstOn_.end()) return;
    const int next = entries_[size_t(id)].nextOnObject;
    if (it->second == id) {
        if (next >= 0)
            it->second = next;
        else
            firstOn_.erase(it);
        return;
    }
    for (int at = it->second; at >= 0; at = entries_[size_t(at)].nextOnObject)
        if (entries_[size_t(at)].nextOnObject == id) {
            entries_[size_t(at)].nextOnObject = next;
            return;
        }
}

void PhysicsSystem::OnComponentChanged(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        if (collider->physicsId_ >= 0) MarkDirty(collider->physicsId_);
    } else if (dynamic_cast<Rigidbody*>(&component)) {
        // A body switched on or off can change the owner of colliders anywhere below it, so the
        // next sync re-reads them all.
        bodiesChanged_ = true;
    }
}

void PhysicsSystem::OnTransformChanged(Object& object) {
    MarkDirty(object);
}

// Finds the nearest enabled body, starting at the object itself and going up. A disabled body is
// not in the map, so the search passes it and may end at an ancestor's.
Rigidbody* PhysicsSystem::BodyOf(const Object& object) const {
    if (enabledBodyOn_.empty()) return nullptr;
    for (const Object* o = &object; o; o = o->Parent())
        if (auto it = enabledBodyOn_.find(o); it != enabledBodyOn_.end()) return it->second;
    return nullptr;
}

void PhysicsSystem::RefreshBodies() {
    if (!bodiesChanged_) return;
    bodiesChanged_ = false;
    // The same rule as Collider::AttachedRigidbody, without a component search per collider.
    enabledBodyOn_.clear();
    // When an object has several enabled bodies, try_emplace keeps the first one met, which is the
    // oldest because bodies_ is in creation order.
    for (Rigidbody* body : bodies_)
        if (body->IsActiveAndEnabled()) enabledBodyOn_.try_emplace(&body->object(), body);
    // Which body a collider moves with may have changed anywhere.
    MarkAllDirty();
}

void PhysicsSystem::Resync(int id) {
    Entry& e = entries_[size_t(id)];
    // An id freed and handed out again before the sync stands in dirty_ twice. The flag lets it
    // through once, and the collider test skips an id that is still free.
    if (!e.collider || !e.dirty) return;
    e.dirty = false;
    Object& o = e.collider->object();
    bool live = e.collider->IsActiveAndEnabled();
    if (live) {
        e.shape = e.collider->ShapeAt(PoseOf(o.transform));
        e.bounds = BoundsOf(e.shape);
        // A shape with infinite or NaN bounds cannot be filed, so it is treated like a
        // switched-off collider until it is re-read with finite ones.
        live = e.bounds.IsFinite();
        o.AcknowledgeTransform();
    }
    const int grid = live ? GridOf(o.Layer()) : -1;
    if (live) {
        Rigidbody* body = BodyOf(o);
        if (body != e.body) withBodyStale_ = true;
        e.body = body;
        e.hooks = HooksOn(o) | (body && &body->object() != &o ? HooksOn(body->object()) : 0u);
    }
    // A change from layer 3 to 5 removes the id from one grid and inserts it in the other;
    // switching off only removes it; staying on the layer just moves it.
    if (e.grid != grid) {
        if (e.grid >= 0) grids_[size_t(e.grid)]->Remove(id);
        if (grid >= 0) Grid(grid).Insert(id, e.bounds);
        e.grid = grid;
    } else if (grid >= 0) {
        grids_[size_t(grid)]->Move(id, e.bounds);
    }
    // Queued even if it just left its grid: FindContacts then marks it as tested with no contacts
    // found, which is how the tracker learns about it.
    if (!e.retest) {
        e.retest = true;
        retest_.push_back(id);
    }
}

void PhysicsSystem::RefreshWithBody() {
    if (!withBodyStale_) return;
    withBodyStale_ = false;
    withBody_.clear();
    for (size_t id = 0; id < entries_.size(); ++id)
        if (entries_[id].collider && entries_[id].body) withBody_.push_back(int(id));
}

void PhysicsSystem::SyncTransforms() {
    // Has to come first, since it flags all entries after a body change and fills the map that
    // Resync searches through BodyOf.
    RefreshBodies();
    RefreshWithBody();
    // Bodies move and change speed without telling: their colliders are read every time.
    for (int id : withBody_) MarkDirty(id);
    // The size is read again on each pass, so an id appended during the loop would still be
    // handled before the list is cleared.
    for (size_t k = 0; k < dirty_.size(); ++k) Resync(dirty_[k]);
    dirty_.clear();
}

void PhysicsSystem::FindContacts() {
    ReserveStepBuffers();
    // Counting starts at 1, so the default retestedAt of 0 never looks like the current step.
    ++step_;
    retested_.clear();
    // Once each; ids freed meanwhile drop out.
    size_t kept = 0;
    // Compacts the list in place: with 2 freed, {5, 2, 5} becomes {5}. All entries must be stamped
    // before the pair loop below, which compares the stamps of both sides.
    for (int id : retest_) {
        Entry& e = entries_[size_t(id)];
        if (!e.retest) continue;
        e.retest = false;
        e.retestedAt = step_;
        retest_[kept++] = id;
    }
    retest_.resize(kept);
    for (int id : retest_) {
        const Entry& e = entries_[size_t(id)];
        if (e.grid < 0) continue;
        // Visits the set bits from lowest to highest; meets & (meets - 1) clears the lowest. A row
        // of binary 10010 visits grids 1 and 4.
        for (uint64_t meets = meets_[size_t(e.grid)]; meets; meets &= meets - 1) {
            const auto& grid = grids_[size_t(std::countr_zero(meets))];
            if (!grid) continue;
            candidates_.clear();
            grid->Query(e.bounds, candidates_);
            // If 3 and 8 were both re-read, 3 tests the pair and 8 skips it; if only 8 was, 8
            // tests it.
            for (int other : candidates_) {
                if (other == id) continue;
                // A pair of two retested colliders is tested by the one with the smaller id.
                if (entries_[size_t(other)].retestedAt == step_ && other < id) continue;
                TestPair(id, other);
            }
        }
    }
    retest_.clear();
}

void PhysicsSystem::TestPair(int idX, int idY) {
    const Entry* x = &entries_[size_t(idX)];
    const Entry* y = &entries_[size_t(idY)];
    // Sides are ordered by creation, so a pair keeps the same first and second shape, and the same
    // normal direction, whichever collider was retested.
    if (x->collider->CreationIndex() > y->collider->CreationIndex()) {
        std::swap(x, y);
        std::swap(idX, idY);
    }
    if (&x->collider->object() == &y->collider->object()) return;
    if (x->body && x->body == y->body) return;
    ContactKind kind = ContactKind::Trigger;
    if (!x->collider->IsTrigger() && !y->collider->IsTrigger()) {
        // Two sides that cannot be pushed, static or kinematic, make no collision.
        if (!IsDynamic(x->body) && !IsDynamic(y->body)) return;
        kind = ContactKind::Collision;
    } else if (!x->body && !y->body) {
        return;  // a trigger meets only what moves with a body: pickups and decor never touch
    } else if (!((x->hooks | y->hooks) & kHookTrigger)) {
        return;  // nobody would hear it
    }
    // The exact test comes last, after the cheap checks have thrown out what they can.
    auto manifold = Collide(x->shape, y->shape);
    if (!manifold) return;
    // Velocities are taken here, after integration and before Respond changes them, so they show
    // the speeds the bodies met with.
    Contact contact{x->collider,         y->collider,        kind, *manifold, x->body, y->body,
                    VelocityOf(x->body), VelocityOf(y->body)};
    contact.idA = idX;
    contact.idB = idY;
    retested_.push_back(std::move(contact));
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
        // Neither side can be moved, and the shares below would divide by zero.
        if (total <= 0.f) continue;
        vec3 n = c.manifold.normal;
        // Counts what earlier contacts in this pass already did: with depth 0.3 and b already
        // moved 0.2 along n, only 0.1 is left to resolve.
        float depth = c.manifold.depth - glm::dot(movedOf(b) - movedOf(a), n);
        if (depth > 0.f) {
            if (inverseA > 0.f) {
                // With inverse masses 1 and 3 and a depth of 0.4, a moves back 0.1 and b moves on
                // 0.3.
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
        // Reads the bodies' present velocities rather than those stored in the contact, so
        // impulses from earlier contacts count. Zero or more means they are not approaching.
        float approach = glm::dot(VelocityOf(b) - VelocityOf(a), n);
        if (approach >= 0.f) continue;
        // An approach of -4 with bounce 0.5 and inverse masses of 1 each gives 1.5 * 4 / 2 = 3.
        // Each body changes by 3, so the relative speed goes from -4 to 2, half of it given back.
        float impulse = -(1.f + bounce) * approach / total;
        if (inverseA > 0.f) a->velocity -= n * (impulse * inverseA);
        if (inverseB > 0.f) b->velocity += n * (impulse * inverseB);
    }
}

void PhysicsSystem::Deliver(ContactPhase phase, const Contact& contact) {
    // A side's hook bits stand for its components as long as the contact's body is the one the
    // entry moves with; otherwise every side is looked at.
    auto hooksOf = [&](int id, const Ref<Rigidbody>& body) {
        const Entry& e = entries_[size_t(id)];
        return body.Get() == e.body ? e.hooks : ~0u;
    };
    dispatcher_.Dispatch(phase, contact, hooksOf(contact.idA, contact.bodyA),
                         hooksOf(contact.idB, contact.bodyB));
}

void PhysicsSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Physics) return;
    Adopt(world);
    // Inside a physics step the frame time is the fixed step.
    float dt = world.time.deltaTime;
    for (Rigidbody* body : bodies_)
        if (body->IsActiveAndEnabled()) body->Integrate(dt, gravity);
    SyncTransforms();
    FindContacts();
    // The callback lets the tracker tell a pair that was tested and found apart from one that was
    // not tested because both colliders sat still.
    tracker_.Update(
        retested_, [&](int id) { return entries_[size_t(id)].retestedAt == step_; }, transitions_);
    // Runs before the hooks, so they see the corrected positions and velocities. The entries'
    // shapes lag behind until the next sync, which re-reads all colliders with a body.
    Respond(tracker_.Current());
    // Exits, then enters, then stays, each in pair order. Hooks cannot change the contacts
    // delivered here: colliders that go away leave at the end of the frame.
    for (size_t i = 0; i < transitions_.size(); ++i)
        Deliver(transitions_[i].phase, transitions_[i].contact);
    const std::vector<Contact>& current = tracker_.Current();
    // A contact that began in this step has had its enter already and gets its first stay in the
    // next one.
    for (size_t i = 0; i < current.size(); ++i)
        if (!current[i].entered) Deliver(ContactPhase::Stay, current[i]);
}

// Unlike the layer matrix, a mask has no bit for layers outside 0 to 31, so their colliders fail
// even kAllLayers. The range check also keeps the shift valid.
bool PhysicsSystem::Passes(const Entry& entry, uint32_t layerMask, QueryTriggers triggers) const {
    if (entry.grid < 0) return false;
    if (triggers == QueryTriggers::Ignore && entry.collider->IsTrigger()) return false;
    int layer = entry.collider->object().Layer();
    return layer >= 0 && layer < kLayerCount && (layerMask >> layer & 1u);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
    vec3 unit = Normalize(direction);
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (unit == vec3(0.f) || !(maxDistance >= 0.f)) return std::nullopt;
    SyncTransforms();
    std::optional<RaycastHit> best;
    // Walks all entries instead of the broad phases, so the cost grows with the number of
    // colliders, however short the ray.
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
    // A NaN radius fails the comparison and throws as well.
    if (!(radius >= 0.f)) throw std::invalid_argument("OverlapSphere needs a radius of 0 or more");
    SyncTransforms();
    WorldShape probe = SphereShape{center, radius};
    std::vector<int> ids;
    // All grids are asked whatever the mask; Passes filters by layer afterwards. A collider is
    // filed in one grid at a time, so two grids cannot both report it.
    for (const auto& grid : grids_)
        if (grid) grid->Query(BoundsOf(probe), ids);
    std::vector<Collider*> found;
    for (int id : ids) {
        const Entry& e = entries_[size_t(id)];
        if (Passes(e, layerMask, triggers) && Collide(probe, e.shape)) found.push_back(e.collider);
    }
    std::sort(found.begin(), found.end(), ByCreation);
    return found;
}

}  // namespace engine
