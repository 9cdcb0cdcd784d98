// Trigger contacts of the runners' sensors become the right signals, and a pickup is taken once.

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/vars/local.h"
#include "game/race/enemy_sensor.h"
#include "game/race/obstacle_manager.h"
#include "tests/game/race_pickups/pickup_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pickups_test::PickupScene;
using pickups_test::RaiseCounter;
using pickups_test::RaiseLog;
using Names = std::vector<std::string>;

namespace {

// One touch and the exact list of signals it must raise, in order. An empty list means that the
// touch raises nothing, as with Marker.
struct Contact {
    const char* runner;
    const char* target;
    Names raised;
};

// Googletest finds this by argument-dependent lookup and prints it when a case fails, instead of
// the raw bytes of the struct. It has to stay in the namespace of Contact.
void PrintTo(const Contact& c, std::ostream* os) {
    *os << c.runner << " touches " << c.target;
}

class SensorContact : public testing::TestWithParam<Contact> {};

}  // namespace

TEST_P(SensorContact, RaisesTheSignalsOfWhatWasTouched) {
    const Contact& c = GetParam();
    PickupScene scene;
    RaiseLog log;
    scene.Touch(c.runner, c.target);
    EXPECT_EQ(log.names, c.raised);
    // A touch that raises nothing must also log nothing: Marker is ignored, not reported.
    EXPECT_TRUE(scene.t.log.Lines().empty());
}

// For the pickups the expected names differ only in the first letter: CollectedHealth for the
// player, collectedHealth for a rival. The comparison is case-sensitive, so a sensor wired to the
// other side's signal fails its case.
INSTANTIATE_TEST_SUITE_P(
    Tags, SensorContact,
    testing::Values(
        Contact{"Player", "Pickups/Health", {"CollectedHealth"}},
        Contact{"Player", "Pickups/Virus", {"CollectedVirus"}},
        Contact{"Player", "Finish", {"ReachedEndTrack"}}, Contact{"Player", "Marker", {}},
        Contact{"Rival1", "Pickups/Health", {"collectedHealth"}},
        Contact{"Rival1", "Pickups/Virus", {"collectedVirus"}},
        // The rival stops before the finish is counted.
        Contact{"Rival1", "Finish", {"enemyReachedEndTrackInstancer", "enemyReachedEndTrack"}},
        Contact{"Rival1", "Marker", {}}));

TEST(Sensors, EachRivalRaisesOnlyItsOwnCopiesAndEveryoneTheSharedFinish) {
    PickupScene scene;
    auto& one = scene.Component<game::EnemySensor>("Rival1");
    auto& two = scene.Component<game::EnemySensor>("Rival2");
    // The counters below tell the rivals apart only if each sensor holds its own signal object, so
    // a shared one stops the test here.
    ASSERT_NE(one.collectedHealth.Get(), two.collectedHealth.Get());
    RaiseCounter oneHealth(*one.collectedHealth), twoHealth(*two.collectedHealth);
    RaiseCounter oneFinish(*one.enemyReachedEndTrackInstancer);
    RaiseCounter twoFinish(*two.enemyReachedEndTrackInstancer);
    // Raising a rival's copy must not raise the asset of the same name: this count stays at 0
    // while oneHealth goes to 1.
    RaiseCounter sharedHealth(scene.t.Asset<engine::Signal>("collectedHealth"));
    RaiseCounter anyFinish(scene.t.Asset<engine::Signal>("enemyReachedEndTrack"));

    scene.Touch("Rival1", "Pickups/Health");
    scene.Touch("Rival2", "Finish");
    EXPECT_EQ(oneHealth.count, 1);
    EXPECT_EQ(twoHealth.count, 0);
    EXPECT_EQ(sharedHealth.count, 0);
    EXPECT_EQ(oneFinish.count, 0);
    EXPECT_EQ(twoFinish.count, 1);
    EXPECT_EQ(anyFinish.count, 1);
}

TEST(Sensors, EveryEntryIntoTheFinishIsAnnounced) {
    PickupScene scene;
    RaiseLog log;
    scene.Touch("Player", "Finish");
    // Three more steps inside the finish add no signal; the second one comes from leaving and
    // entering again.
    scene.Step(3);
    scene.Leave("Player");
    scene.Touch("Player", "Finish");
    EXPECT_EQ(log.names, (Names{"ReachedEndTrack", "ReachedEndTrack"}));
}

TEST(Sensors, APickupTouchedByTwoRunnersInOneStepCountsOnce) {
    PickupScene scene;
    RaiseLog log;
    // Puts the rival on the pickup before the player is sent there, so both overlaps are new in
    // the same step.
    scene.Get("Rival1").transform.SetPosition(scene.Get("Pickups/Health").transform.Position());
    scene.Touch("Player", "Pickups/Health");
    // Contacts are sorted by creation: the player's sensor came first.
    EXPECT_EQ(log.names, (Names{"CollectedHealth"}));
    EXPECT_TRUE(scene.Component<game::ObstacleManager>("Pickups/Health").IsCollected());
}

TEST(Sensors, APickupTouchedTwiceInOneFrameCountsOnce) {
    PickupScene scene;
    RaiseLog log;
    auto& sensor = scene.Component<game::EnemySensor>("Rival1");
    auto& pickup = scene.Component<engine::BoxCollider>("Pickups/Virus");
    // The handler is called directly with no step between, so only the state left by the first
    // call can stop the second one, not the physics contacts.
    sensor.OnTriggerEnter(pickup);
    sensor.OnTriggerEnter(pickup);
    EXPECT_EQ(log.names, (Names{"collectedVirus"}));
}

namespace {

struct BrokenPickup {
    const char* name;
    std::function<void(nlohmann::json&)> patch;
    Names raised;
    const char* error;
};

void PrintTo(const BrokenPickup& b, std::ostream* os) {
    *os << b.name;
}

class BrokenPickupData : public testing::TestWithParam<BrokenPickup> {};

// Returns a reference, so a patch edits the scene in place. The path goes by position, and
// nlohmann's non-const operator[] can add missing entries instead of failing: when the scene's
// objects are reordered, these indices must follow.
nlohmann::json& HealthPickup(nlohmann::json& scene) {
    return scene["objects"][3]["children"][0];
}

}  // namespace

TEST_P(BrokenPickupData, FailsTheContactWithTheObjectAndComponentNamed) {
    const BrokenPickup& b = GetParam();
    PickupScene scene(0.5f, b.patch);
    RaiseLog log;
    scene.Touch("Player", "Pickups/Health");
    // The signal goes out before the pickup's manager is used, so a missing manager or mesh still
    // leaves CollectedHealth in the log. With the signal itself missing, nothing is raised.
    EXPECT_EQ(log.names, b.raised);
    EXPECT_TRUE(scene.t.log.Contains(engine::LogLevel::Error, "Player (PlayerSensor) failed"))
        << scene.t.log.Lines().front().text;
    EXPECT_TRUE(scene.t.log.Contains(b.error));

    // The game goes on: the virus pickup still works.
    log.names.clear();
    scene.Touch("Player", "Pickups/Virus");
    EXPECT_EQ(log.names, (Names{"CollectedVirus"}));
}

INSTANTIATE_TEST_SUITE_P(
    Wiring, BrokenPickupData,
    testing::Values(BrokenPickup{"NoManager",
                                 [](nlohmann::json& s) {
                                     // Replaces the whole pickup. The tag and the trigger stay, so
                                     // the contact is still recognised as health, but there is no
                                     // component left to collect it.
                                     HealthPickup(s) = nlohmann::json::parse(R"({"name": "Health",
                             "tag": "Health", "position": [0, 0, 10],
                             "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})");
                                 },
                                 {"CollectedHealth"},
                                 "'Pickups/Health' has no ObstacleManager"},
                    BrokenPickup{
                        "NoMesh",
                        [](nlohmann::json& s) {
                            HealthPickup(s)["overrides"] = nlohmann::json::parse(
                                R"([{"target": ".:ObstacleManager", "fields": {"mesh": null}}])");
                        },
                        {"CollectedHealth"},
                        "missing reference"},
                    BrokenPickup{"NoSignal",
                                 [](nlohmann::json& s) {
                                     s["objects"][0]["components"][1]["fields"].erase(
                                         "CollectedHealth");
                                 },
                                 {},
                                 "missing reference"}));
