/*
 * Moves colliders through a small world frame by frame and compares the trigger reports, in exact
 * order, with expected strings. The fixture puts a trigger box without a body at the origin and a
 * solid sphere with a kinematic body at x = -3, both with listeners. A typical test changes a
 * position, a flag or a lifetime and then calls Frame(), which returns the reports of that frame
 * alone. The change itself reports nothing; the reports come from the next physics step or, for an
 * object destroyed while time is paused, from the end of the frame.
 */
#include "tests/engine/physics/physics_fixture.h"

#include "engine/physics/brute_force_broad_phase.h"
#include "engine/physics/grid_broad_phase.h"

#include <random>
#include <stdexcept>
#include <utility>

namespace physics_test {
namespace {

class Triggers : public PhysicsTest {
  protected:
    // A pickup-like trigger box at the origin and a runner-like solid sphere off to the side.
    Triggers() {
        // Pickup is created before Runner, and reports follow creation order, so the expected
        // lists name Pickup's side first.
        Object& p = Make("Pickup", {0, 0, 0});
        pickup = &AddBox(p, vec3(1.f), true);
        Listen(p);
        Object& r = Make("Runner", {-3, 0, 0});
        runner = &AddSphere(r, 0.5f);
        AddKinematicBody(r);
        Listen(r);
    }
    void RunnerAt(float x) { runner->transform().SetPosition({x, 0, 0}); }

    BoxCollider* pickup = nullptr;
    SphereCollider* runner = nullptr;
};

const Events kEnter{"Pickup enter Runner", "Runner enter Pickup"};
const Events kStay{"Pickup stay Runner", "Runner stay Pickup"};
const Events kExit{"Pickup exit Runner", "Runner exit Pickup"};

TEST_F(Triggers, EnterStayExitAsARunnerPassesThrough) {
    EXPECT_EQ(Frame(), Events{});
    RunnerAt(-0.9f);  // touching reaches 1.0
    EXPECT_EQ(Frame(), kEnter);
    RunnerAt(0.f);
    EXPECT_EQ(Frame(), kStay);
    EXPECT_EQ(Frame(), kStay);
    // Half the box plus the sphere's radius is 0.5 + 0.5 = 1.0, so -0.9 overlaps by 0.1 and 1.01
    // leaves a gap of 0.01.
    RunnerAt(1.01f);
    EXPECT_EQ(Frame(), kExit);
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, NoStepNoReport) {
    RunnerAt(0.f);
    t.world.time.timeScale = 0.f;  // paused: no physics steps
    EXPECT_EQ(Frame(), Events{});
    t.world.time.timeScale = 1.f;
    EXPECT_EQ(Frame(), kEnter);
}

TEST_F(Triggers, DisabledColliderExitsAndEntersAgainWhenEnabled) {
    RunnerAt(0.f);
    Frame();
    pickup->SetEnabled(false);
    EXPECT_EQ(Frame(), kExit);
    EXPECT_EQ(Frame(), Events{});
    pickup->SetEnabled(true);
    EXPECT_EQ(Frame(), kEnter);
}

// Contacts are compared from step to step, so a toggle undone before the next step leaves no exit
// and enter behind.
TEST_F(Triggers, DisabledAndEnabledBetweenStepsStays) {
    RunnerAt(0.f);
    Frame();
    pickup->SetEnabled(false);
    pickup->SetEnabled(true);
    EXPECT_EQ(Frame(), kStay);
}

// Runner's own exit hook is skipped while it is inactive, so Pickup hears alone. After
// reactivation the contact counts as new: both sides get an enter, not a stay.
TEST_F(Triggers, DeactivatedObjectExitsAndItsOwnHooksStayQuiet) {
    RunnerAt(0.f);
    Frame();
    runner->object().SetActive(false);
    EXPECT_EQ(Frame(), Events{"Pickup exit Runner"});
    runner->object().SetActive(true);
    EXPECT_EQ(Frame(), kEnter);
}

TEST_F(Triggers, InactiveParentHidesTheCollider) {
    Object& group = Make("Group", {0, 0, 0});
    group.SetActive(false);
    Object& inner = Make("Inner", {0, 0, 0}, &group);
    AddSphere(inner, 0.2f);
    AddKinematicBody(inner);
    Listen(inner);
    EXPECT_EQ(Frame(), Events{});
    group.SetActive(true);
    EXPECT_EQ(Frame(), (Events{"Pickup enter Inner", "Inner enter Pickup"}));
}

TEST_F(Triggers, DestroyedObjectExitsAtTheNextStep) {
    RunnerAt(0.f);
    Frame();
    t.world.Destroy(runner->object());
    // The runner's own hooks are going too.
    EXPECT_EQ(Frame(), Events{"Pickup exit Runner"});
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, DestroyedObjectWithoutAStepExitsAsItGoes) {
    RunnerAt(0.f);
    Frame();
    t.world.Destroy(runner->object());
    // With time stopped the exit cannot come from a physics step, only from the removal itself.
    // The later frame, which steps again, must not report it a second time.
    t.world.time.timeScale = 0.f;
    // The pickup hears it leave at the end of the frame, while the runner still exists.
    EXPECT_EQ(Frame(), Events{"Pickup exit Runner"});
    t.world.time.timeScale = 1.f;
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, DestroyedColliderExitsBothSides) {
    RunnerAt(0.f);
    Frame();
    // Only the collider goes; both objects and their listeners remain, so both sides hear the
    // exit, unlike when a whole object is destroyed.
    t.world.Destroy(*pickup);
    EXPECT_EQ(Frame(), kExit);
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, CollectedPickupLeavesAndComesBack) {
    // What a pickup does: switch its own collider off from inside the sensor's enter hook.
    struct Collect : Component {
        void OnTriggerEnter(Collider& other) override {
            if (auto* box = other.object().GetComponent<BoxCollider>()) box->SetEnabled(false);
        }
    };
    // Collect disables the box while the enter is being delivered. The enter still reaches both
    // sides, and the exit waits for the next frame.
    runner->object().AddComponent<Collect>();
    RunnerAt(0.f);
    EXPECT_EQ(Frame(), kEnter);
    EXPECT_EQ(Frame(), kExit);
    pickup->SetEnabled(true);
    EXPECT_EQ(Frame(), kEnter);
}

TEST_F(Triggers, TwoTriggersMeetAndTwoStaticSolidsDoNot) {
    runner->SetTrigger(true);
    RunnerAt(0.f);
    EXPECT_EQ(Frame(), kEnter);
    runner->SetTrigger(false);
    pickup->SetTrigger(false);
    EXPECT_EQ(Frame(), kExit);
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, CollidersOfOneObjectIgnoreEachOther) {
    AddSphere(runner->object(), 0.4f, true);
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(Triggers, ChildCollidersMoveWithTheBodyAndItsObjectHearsThem) {
    Object& arm = Make("Arm", {0, 0, 0}, &runner->object());
    AddSphere(arm, 0.3f, true);
    Listen(arm);
    RunnerAt(0.f);
    // Arm has no body of its own, so Runner's body carries it: Runner hears an enter for its own
    // sphere and another for Arm's. Arm and Runner overlap too, but colliders of one body do not
    // report each other.
    EXPECT_EQ(Frame(), (Events{"Pickup enter Runner", "Runner enter Pickup", "Pickup enter Arm",
                               "Arm enter Pickup", "Runner enter Pickup"}));
}

TEST_F(Triggers, ChildCollidersWithoutABodyAreOnTheirOwn) {
    Object& stand = Make("Stand", {-3, 0, 0});
    Listen(stand);
    Object& arm = Make("Arm", {0, 0, 0}, &stand);
    AddSphere(arm, 0.3f, true);
    // Arm's position is relative to Stand, which puts it at x = -3 inside Runner's sphere. Stand
    // listens but has no body, so it hears nothing of its child's contact.
    EXPECT_EQ(Frame(), Events{"Runner enter Arm"});
}

// Pickups, decor and static triggers stand side by side in every level: without a body on
// either side nothing meets, whatever the two are.
TEST_F(Triggers, WithoutABodyOnEitherSideNothingMeets) {
    struct Case {
        const char* name;
        bool trigger;
    };
    for (const Case& c : {Case{"OtherPickup", true}, Case{"Wall", false}}) {
        SCOPED_TRACE(c.name);
        // Both boxes are 1 wide, so a centre at x = 0.5 overlaps the pickup from 0 to 0.5;
        // distance is not what keeps them silent.
        Object& other = Make(c.name, {0.5f, 0, 0});
        AddBox(other, vec3(1.f), c.trigger);
        Listen(other);
        EXPECT_EQ(Frame(), Events{});
        EXPECT_EQ(Frame(), Events{});
        // A body arriving on one side makes it a contact at the next step.
        AddKinematicBody(other);
        EXPECT_EQ(Frame(), (Events{"Pickup enter " + std::string(c.name),
                                   std::string(c.name) + " enter Pickup"}));
        t.world.Destroy(other);
        // Lets the destroyed box's exit pass, so the next case starts without leftover contacts.
        Frame();
    }
}

TEST_F(Triggers, OnlyEnabledComponentsWithHooksHearContacts) {
    auto& quiet = Listen(runner->object());
    quiet.SetEnabled(false);
    RunnerAt(0.f);
    EXPECT_EQ(Frame(), kEnter);
}

TEST_F(Triggers, FailingHookIsLoggedAndTheOthersStillRun) {
    struct Broken : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("sensor wiring"); }
    };
    Object& p = pickup->object();
    auto& broken = p.AddComponent<Broken>();
    // A second listener after Broken: "Pickup enter Runner" appears twice only if the exception
    // does not stop the hooks that follow.
    Listen(p);
    RunnerAt(0.f);
    EXPECT_EQ(Frame(),
              (Events{"Pickup enter Runner", "Pickup enter Runner", "Runner enter Pickup"}));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "OnTriggerEnter on Pickup (" + broken.TypeName() +
                                                    ") failed: sensor wiring"));
}

TEST_F(Triggers, HooksMayDestroyAndCreateColliders) {
    struct Spawner : Component {
        bool done = false;
        void OnTriggerEnter(Collider& other) override {
            // Runs the rest once. Otherwise the enter of Spawned would destroy it and create
            // another.
            if (std::exchange(done, true)) return;
            world().Destroy(other.object());
            Object& spawned = world().CreateObject("Spawned");
            spawned.AddComponent<SphereCollider>().SetTrigger(true);
            spawned.AddComponent<Rigidbody>().isKinematic = true;
        }
    };
    pickup->object().AddComponent<Spawner>();
    RunnerAt(0.f);
    // The runner is going before its own side hears the enter.
    EXPECT_EQ(Frame(), (Events{"Pickup enter Runner", "Pickup exit Runner"}));
    EXPECT_EQ(Frame(), (Events{"Pickup enter Spawned"}));
}

TEST_F(Triggers, CollidersCreatedBeforeTheSystemAreFound) {
    testing_support::TestWorld late;
    late.world.frameStep = late.world.time.fixedDeltaTime;
    Object& a = late.world.CreateObject("A");
    a.AddComponent<SphereCollider>().SetTrigger(true);
    a.AddComponent<Rigidbody>().isKinematic = true;
    auto& log = a.AddComponent<ContactLog>();
    log.out = &events;
    late.world.CreateObject("B").AddComponent<BoxCollider>();
    late.world.AddSystem<PhysicsSystem>();
    late.Step();
    EXPECT_EQ(events, Events{"A enter B"});
}

// A seeded jumble of trigger boxes swept by spheres; every report of 40 frames.
struct Ordered : PhysicsScene {
    using PhysicsScene::PhysicsScene;

    Events Run() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-6.f, 6.f);
        std::vector<Object*> movers;
        for (int i = 0; i < 40; ++i) {
            // The braces matter: they make the two place(rng) calls run left to right, so the
            // fixed seed gives each run the same scene.
            Object& box = Make("box" + std::to_string(i), {place(rng), 0, place(rng)});
            AddBox(box, vec3(1.f), true);
            Listen(box);
            if (i % 4 == 0) {
                Object& m = Make("ball" + std::to_string(i), {place(rng), 0, -8});
                AddSphere(m, 0.7f);
                AddKinematicBody(m);
                Listen(m);
                movers.push_back(&m);
            }
        }
        Events all;
        for (int frame = 0; frame < 40; ++frame) {
            // 40 moves of 0.4 carry the balls 16 units, from z = -8 to z = 8, right across the
            // boxes between -6 and 6.
            for (Object* m : movers) m->transform.Translate({0, 0, 0.4f});
            Frame();
            // Marks the frame boundary, so a report that slips into a neighbouring frame breaks
            // the comparison even if the order stays the same.
            all.push_back("frame");
            all.insert(all.end(), events.begin(), events.end());
        }
        return all;
    }
};

TEST(TriggerOrder, SameReportsWhateverTheBroadPhase) {
    Events grid = Ordered(PhysicsSystem::BroadPhaseMaker{}).Run();
    Events fine = Ordered([] { return std::make_unique<GridBroadPhase>(0.3f); }).Run();
    Events brute = Ordered([] { return std::make_unique<BruteForceBroadPhase>(); }).Run();
    // Keeps the comparison from passing on nothing: 40 entries are frame marks, so more than 100
    // means at least 61 real reports.
    EXPECT_GT(grid.size(), 100u);
    EXPECT_EQ(grid, fine);
    EXPECT_EQ(grid, brute);
}

TEST_F(Triggers, ExitsThenEntersThenStaysEachInCreationOrder) {
    Object& early = Make("Early", {0, 0, 0});
    AddSphere(early, 0.2f, true);
    AddKinematicBody(early);
    Listen(early);
    Object& late = Make("Late", {0, 0, 0});
    AddSphere(late, 0.2f, true);
    AddKinematicBody(late);
    Listen(late);
    EXPECT_EQ(Frame(), (Events{"Pickup enter Early", "Early enter Pickup", "Pickup enter Late",
                               "Late enter Pickup", "Early enter Late", "Late enter Early"}));
    // At x = 0.9 Early is 0.4 from the box's face with a radius of 0.2, and 0.9 from Late where
    // 0.4 would touch, so it leaves both. Runner at the origin does not reach it either, as 0.5 +
    // 0.2 is below 0.9.
    early.transform.SetPosition({0.9f, 0, 0});
    RunnerAt(0.f);
    EXPECT_EQ(Frame(), (Events{"Pickup exit Early", "Early exit Pickup", "Early exit Late",
                               "Late exit Early", "Pickup enter Runner", "Runner enter Pickup",
                               "Runner enter Late", "Late enter Runner", "Pickup stay Late",
                               "Late stay Pickup"}));
}

}  // namespace
}  // namespace physics_test
