/*
 * Checks that a trigger pair which overlapped for several steps with no listener still reports its
 * enter, once, to a listener added later.
 */
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Ear : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

BoxCollider& Trigger(World& world, const char* name, vec3 at) {
    Object& o = world.CreateObject(name);
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    return box;
}

}  // namespace

TEST(UnheardPairs, TouchingTriggersNobodyListensToCostNothingUntilSomeoneListens) {
    testing_support::TestWorld t;
    t.world.AddSystem<PhysicsSystem>();
    Trigger(t.world, "PickupA", {0, 0, 0});
    BoxCollider& b = Trigger(t.world, "SensorB", {0.5f, 0, 0});
    b.object().AddComponent<Rigidbody>().isKinematic = true;
    t.Step(3);
    // A listener that joins while the two overlap hears the pair begin then.
    auto& ear = b.object().AddComponent<Ear>();
    t.Step(3);
    // Zero would mean the earlier silent steps had used up the enter; more than one would mean it
    // was repeated on the steps that followed.
    EXPECT_EQ(ear.enters, 1);
}
