// A taken pickup hides, and grows back after its respawn time of game clock; a pause holds it.

#include "engine/physics/box_collider.h"
#include "game/race/enemy_sensor.h"
#include "game/race/obstacle_manager.h"
#include "tests/game/race_pickups/effect_probe.h"
#include "tests/game/race_pickups/pickup_scene.h"

#include <gtest/gtest.h>

#include <functional>

using pickups_test::PickupScene;
using pickups_test::RaiseCounter;

namespace {

// Must match the frame length that Step uses, since frame counts are turned into seconds with it.
constexpr float kFrame = 1.f / 60.f;

// Holds references into the scene, so it must not outlive it. Building one throws if the pickup
// has no BoxCollider.
struct Pickup {
    explicit Pickup(PickupScene& scene)
        : manager(scene.Component<game::ObstacleManager>("Pickups/Health")),
          box(scene.Component<engine::BoxCollider>("Pickups/Health")),
          mesh(scene.Get("Pickups/Health/Mesh")) {}

    // Not the opposite of Back(): each requires four conditions together, so a half-switched
    // pickup is neither. One that is visible but reserved by a rival is an example.
    bool Hidden() const {
        return manager.IsCollected() && !mesh.ActiveSelf() && !box.enabled() &&
               !manager.availableForEnemy;
    }
    bool Back() const {
        return !manager.IsCollected() && mesh.ActiveSelf() && box.enabled() &&
               manager.availableForEnemy;
    }
    float Scale() const { return mesh.transform.LocalScale().x; }

    game::ObstacleManager& manager;
    engine::BoxCollider& box;
    engine::Object& mesh;
};

// Frames until the pickup is back, at most `limit`.
int FramesUntilBack(PickupScene& scene, const Pickup& pickup, int limit = 600) {
    // Gives up at the limit, 600 frames or 10 s by default, so a pickup that never returns fails
    // the caller's next check and does not hang the test.
    int frames = 0;
    while (!pickup.Back() && frames < limit) {
        scene.Step();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Respawn, ComesBackAfterItsRespawnTimeOfGameClockAndGrowsFromNothing) {
    PickupScene scene(0.5f);
    Pickup pickup(scene);
    scene.Touch("Player", "Pickups/Health");
    ASSERT_TRUE(pickup.Hidden());
    scene.Leave("Player");

    scene.Pause(true);
    scene.Step(120);
    EXPECT_TRUE(pickup.Hidden());
    scene.Pause(false);

    // The 2 stands for the frames that Leave stepped after the pickup was taken. Half a second is
    // 30 frames, so about 28 remain; the tolerance of 1.5 frames allows for the contact falling in
    // either frame of Touch. The 120 paused frames must not count.
    EXPECT_NEAR((FramesUntilBack(scene, pickup) + 2) * kFrame, 0.5f, 1.5f * kFrame);
    EXPECT_LT(pickup.Scale(), 0.5f);
    scene.Pause(true);
    scene.Step(60);
    EXPECT_LT(pickup.Scale(), 0.5f);
    scene.Pause(false);
    // 18 frames are 0.3 s of game clock, by which time the growth must have reached full size.
    scene.Step(18);
    EXPECT_FLOAT_EQ(pickup.Scale(), 1.f);
}

TEST(Respawn, ARunnerWaitingOnTheSpotTakesItAgainAtTheFirstPhysicsStepBack) {
    PickupScene scene(0.5f);
    Pickup pickup(scene);
    RaiseCounter rival(*scene.Component<game::EnemySensor>("Rival1").collectedHealth);
    scene.Touch("Player", "Pickups/Health");
    scene.Leave("Player");
    scene.Touch("Rival1", "Pickups/Health");
    // The rival stands on the spot while the box is disabled, so no collection may be announced
    // yet.
    EXPECT_EQ(rival.count, 0);

    FramesUntilBack(scene, pickup);
    // Frames of 1/60 s hold a physics step of 1/50 s at least every second frame.
    scene.Step(2);
    EXPECT_EQ(rival.count, 1);
    ASSERT_TRUE(pickup.Hidden());

    // Taken while growing: the growth stops and it comes back from nothing again.
    scene.Step(24);
    // At most 26 frames have passed since the second collection, fewer than the 30 of the respawn
    // time. A growth left running from the first return would have had time to finish, so the mesh
    // must still be hidden.
    EXPECT_TRUE(pickup.Hidden());
    scene.Leave("Rival1");
    FramesUntilBack(scene, pickup);
    EXPECT_LT(pickup.Scale(), 0.5f);
}

TEST(Respawn, EveryCollectionPlaysTheEffect) {
    PickupScene scene(0.5f);
    Pickup pickup(scene);
    auto& effect = pickups_test::EffectProbe::On(scene.Get("Pickups/Health/Burst"));
    scene.Touch("Player", "Pickups/Health");
    scene.Leave("Player");
    EXPECT_EQ(effect.plays, 1);
    FramesUntilBack(scene, pickup);
    // The return itself must not start the effect; only the next collection raises the count to 2.
    EXPECT_EQ(effect.plays, 1);
    scene.Touch("Rival1", "Pickups/Health");
    EXPECT_EQ(effect.plays, 2);
}

TEST(Respawn, AReservationByARivalHoldsUntilThePickupReturns) {
    PickupScene scene(0.5f);
    Pickup pickup(scene);
    // Sets the flag directly, as a reservation. The 120 frames that follow are 2 s, four times the
    // respawn time, so no timer may release it while the pickup is uncollected.
    pickup.manager.availableForEnemy = false;
    scene.Step(120);
    EXPECT_FALSE(pickup.manager.availableForEnemy);
    EXPECT_FALSE(pickup.manager.IsCollected());

    scene.Touch("Player", "Pickups/Health");
    scene.Leave("Player");
    FramesUntilBack(scene, pickup);
    EXPECT_TRUE(pickup.manager.availableForEnemy);
}

namespace {

// The health pickup written out in the scene, with its collider and its mesh's scale given.
std::function<void(nlohmann::json&)> HealthPickupWith(const char* collider, float meshScale) {
    return [=](nlohmann::json& s) {
        // Relies on the scene's order: objects[3] is Pickups and its first child the health
        // pickup. Fields here use full paths from the scene root, unlike the template's. In these
        // nested braces a list of pairs that each begin with a string becomes a JSON object, any
        // other list an array.
        s["objects"][3]["children"][0] = {
            {"name", "Health"},
            {"tag", "Health"},
            {"position", {0, 0, 10}},
            {"components",
             {{{"type", collider}, {"fields", {{"isTrigger", true}}}},
              {{"type", "ObstacleManager"},
               {"fields",
                {{"respawnTime", "respawnTime"},
                 {"mesh", "Pickups/Health/Mesh"},
                 {"fx", "Pickups/Health/Burst"}}}}}},
            {"children",
             {{{"name", "Mesh"}, {"scale", {meshScale, meshScale, meshScale}}},
              {{"name", "Burst"}}}}};
    };
}

}  // namespace

TEST(Respawn, GrowsBackToTheSizeItsMeshWasAuthoredAt) {
    PickupScene scene(0.5f, HealthPickupWith("BoxCollider", 0.5f));
    Pickup pickup(scene);
    scene.Touch("Player", "Pickups/Health");
    scene.Leave("Player");
    FramesUntilBack(scene, pickup);
    scene.Step(18);
    // The growth must end at the authored 0.5 and not at a fixed scale of 1.
    EXPECT_FLOAT_EQ(pickup.Scale(), 0.5f);
}

// The sphere still makes contact, but there is no BoxCollider to switch off, so the pickup must
// stay uncollected and visible. The Pickup helper cannot be used here, because it looks up that
// collider and would throw.
TEST(Respawn, APickupWithoutItsBoxColliderIsReportedAndStaysPut) {
    PickupScene scene(0.5f, HealthPickupWith("SphereCollider", 1.f));
    scene.Touch("Player", "Pickups/Health");
    EXPECT_TRUE(scene.t.log.Contains("'Pickups/Health' has no BoxCollider"));
    auto& manager = scene.Component<game::ObstacleManager>("Pickups/Health");
    EXPECT_FALSE(manager.IsCollected());
    EXPECT_TRUE(manager.availableForEnemy);
    EXPECT_TRUE(scene.Get("Pickups/Health/Mesh").ActiveSelf());
}
