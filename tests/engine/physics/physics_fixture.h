#pragma once
// A headless world with a physics system stepping exactly once per frame, and helpers to place
// colliders and to record what their hooks hear.

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Writes "<own object> <hook> <other object>" for every trigger and collision hook.
struct ContactLog : Component {
    // Not owned, and dereferenced without a check, so it must be set before the first hook runs;
    // Listen does this.
    std::vector<std::string>* out = nullptr;
    // Holds the latest of any collision hook, exits included, and is not cleared between frames.
    std::optional<Collision> lastCollision;

    void Write(const char* what, const Collider& other) {
        out->push_back(object().name + " " + what + " " + other.object().name);
    }
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    void Keep(const char* what, const Collision& c) {
        Write(what, *c.collider);
        lastCollision = c;
    }
    void OnCollisionEnter(const Collision& c) override { Keep("hit", c); }
    void OnCollisionStay(const Collision& c) override { Keep("touch", c); }
    void OnCollisionExit(const Collision& c) override { Keep("part", c); }
};

class PhysicsScene {
  public:
    explicit PhysicsScene(PhysicsSystem::BroadPhaseMaker makeBroadPhase = {}) {
        t.world.frameStep = t.world.time.fixedDeltaTime;
        physics = &t.world.AddSystem<PhysicsSystem>(std::move(makeBroadPhase));
    }

    Object& Make(const std::string& name, vec3 position, Object* parent = nullptr) {
        Object& o = t.world.CreateObject(name, parent);
        o.transform.SetLocalPosition(position);
        return o;
    }
    ContactLog& Listen(Object& o) {
        auto& log = o.AddComponent<ContactLog>();
        log.out = &events;
        return log;
    }
    SphereCollider& AddSphere(Object& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetTrigger(trigger);
        return c;
    }
    BoxCollider& AddBox(Object& o, vec3 size, bool trigger = false) {
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        return c;
    }
    // A body that only game code moves: what a runner's sensor carries to meet triggers.
    Rigidbody& AddKinematicBody(Object& o) {
        auto& body = o.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return body;
    }
    // The events of one more frame.
    std::vector<std::string> Frame() {
        events.clear();
        t.Step();
        return events;
    }

    testing_support::TestWorld t;
    PhysicsSystem* physics = nullptr;
    std::vector<std::string> events;
};

// Inheriting the scene lets test bodies use its members and helpers directly, while PhysicsScene
// alone can be built inside a plain TEST.
class PhysicsTest : public ::testing::Test, public PhysicsScene {};

using Events = std::vector<std::string>;

}  // namespace physics_test
