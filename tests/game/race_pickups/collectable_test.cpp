// The decorations of a pickup: the generic collectable and the bob.

#include "engine/physics/rigidbody.h"
#include "engine/vars/local.h"
#include "game/race/collectable_behavior.h"
#include "tests/game/race_pickups/pickup_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

using nlohmann::json;
using pickups_test::PickupScene;
using pickups_test::RaiseCounter;

namespace {

// Used as a scene patch, so it runs before the scene is loaded. At z = 50 the coin lies beyond the
// other objects of the base scene, and touching it touches nothing else.
void AddCoin(json& scene) {
    scene["objects"].push_back(json::parse(R"({"name": "Coin", "position": [0, 0, 50],
        "components": [
            {"type": "SphereCollider", "fields": {"isTrigger": true}},
            {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true}},
            {"type": "CollectableBehavior", "fields": {"eventWhenCollide": "enemyReachedEndTrack"}}]})"));
}

// Counts lines whose whole text is equal; a longer line that merely contains the text does not
// count.
int CountLines(const engine::LogCapture& log, const std::string& text) {
    auto lines = log.Lines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const engine::LogLine& l) { return l.text == text; }));
}

}  // namespace

// The first contact removes the Rigidbody, yet the trigger collider stays, so a second runner must
// still be noticed. That second contact finds no body left to remove and must not log an error,
// hence the final check.
TEST(Collectable, EveryContactIsLoggedAndAnnouncedAndTheBodyGoesAtTheFirst) {
    PickupScene scene(0.5f, AddCoin);
    auto& coin = scene.Component<game::CollectableBehavior>("Coin");
    RaiseCounter collided(*coin.eventWhenCollide);
    scene.Touch("Player", "Coin");
    scene.Leave("Player");
    EXPECT_EQ(scene.Get("Coin").GetComponent<engine::Rigidbody>(), nullptr);
    scene.Touch("Rival1", "Coin");
    EXPECT_EQ(CountLines(scene.t.log, "COLIDIU"), 2);
    EXPECT_EQ(collided.count, 2);
    EXPECT_EQ(scene.t.log.Count(engine::LogLevel::Error), 0);
}

TEST(Collectable, DestroyCollectableBoundToItsSignalRemovesTheObject) {
    PickupScene scene(0.5f, [](json& s) {
        AddCoin(s);
        // The binding names the coin as its target, so AddCoin has to put it in the scene as well.
        // Find is used below because it returns null for a missing object, where the scene's Get
        // would throw.
        s["bindings"] = json::parse(R"([{"signal": "enemyReachedEndTrack", "local": true,
            "target": "Coin:CollectableBehavior", "handler": "DestroyCollectable"}])");
    });
    scene.Touch("Player", "Coin");
    EXPECT_EQ(scene.t.world.Find("Coin"), nullptr);
}

// A speed of 2 pi makes one swing per second, so 60 frames sample a whole one. Around the start
// height of 2 with amplitude 0.5 the extremes are 1.5 and 2.5.
TEST(Bobbing, SwingsAroundItsStartOnTheGameClockAndHoldsWhilePaused) {
    PickupScene scene(0.5f, [](json& s) {
        s["objects"].push_back(json::parse(R"({"name": "Bobber", "position": [1, 2, 3],
            "components": [{"type": "PickableAnimator", "fields": {"Speed": 6.2831853, "Amplitude": 0.5}}]})"));
    });
    engine::Object& bobber = scene.Get("Bobber");
    // Both start outside the swing's range, so the first sample replaces them.
    float low = 10.f, high = -10.f;
    for (int i = 0; i < 60; ++i) {
        scene.Step();
        const engine::vec3 p = bobber.transform.LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 1.f);
        EXPECT_FLOAT_EQ(p.z, 3.f);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    EXPECT_NEAR(low, 1.5f, 0.01f);
    EXPECT_NEAR(high, 2.5f, 0.01f);

    scene.Step(7);
    const engine::vec3 held = bobber.transform.LocalPosition();
    scene.Pause(true);
    scene.Step(30);
    // Compared exactly, since a stopped clock must not shift the position even by a rounding step.
    EXPECT_EQ(bobber.transform.LocalPosition(), held);
    scene.Pause(false);
    scene.Step();
    EXPECT_NE(bobber.transform.LocalPosition(), held);
}
