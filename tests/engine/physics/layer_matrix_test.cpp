// Which layers meet: the matrix in code and in scene data.

#include "tests/engine/physics/physics_fixture.h"

#include "engine/data/data_rules.h"
#include "engine/physics/layer_collision_matrix.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace physics_test {
namespace {

using nlohmann::json;

// The layer of both sensors; the pickup stays on layer 0, so the two kinds can be separated
// independently.
constexpr int kSensors = 8;

// Two overlapping sensors, a pickup under both.
class Layers : public PhysicsTest {
  protected:
    // Only the sensors carry a body and a listener. The pickup has neither, so no expected event
    // begins with its name.
    Layers() {
        for (const char* name : {"SensorA", "SensorB"}) {
            Object& o = Make(name, {0, 0, 0});
            o.SetLayer(kSensors);
            AddSphere(o, 0.5f, true);
            AddKinematicBody(o);
            Listen(o);
        }
        AddBox(Make("Pickup", {0, 0, 0}), vec3(1.f), true);
    }
};

TEST_F(Layers, SeparatedLayersNeverMeetAndMeetAgainWhenJoined) {
    physics->IgnoreLayerCollision(kSensors, kSensors);
    // The sensors overlap each other as well, but their shared layer ignores itself, so only the
    // pickup is reported.
    EXPECT_EQ(Frame(), (Events{"SensorA enter Pickup", "SensorB enter Pickup"}));
    EXPECT_TRUE(physics->GetIgnoreLayerCollision(kSensors, kSensors));
    EXPECT_FALSE(physics->GetIgnoreLayerCollision(kSensors, 0));
    // Joined while they overlap: they meet at the next step, though neither moved.
    physics->IgnoreLayerCollision(kSensors, kSensors, false);
    const Events stays{"SensorA stay Pickup", "SensorB stay Pickup"};
    // Enters come before stays within a frame, whichever pair was made first.
    EXPECT_EQ(Frame(),
              (Events{"SensorA enter SensorB", "SensorB enter SensorA", stays[0], stays[1]}));
    physics->IgnoreLayerCollision(kSensors, kSensors);
    // The sensors still overlap; separating their layers alone ends the contact, and it is
    // reported as an ordinary exit.
    EXPECT_EQ(Frame(),
              (Events{"SensorA exit SensorB", "SensorB exit SensorA", stays[0], stays[1]}));
}

TEST_F(Layers, MovingAnObjectToAnotherLayerTakesEffectAtTheNextStep) {
    // Separates the sensors from the pickup but not from each other.
    physics->IgnoreLayerCollision(kSensors, 0);
    EXPECT_EQ(Frame(), (Events{"SensorA enter SensorB", "SensorB enter SensorA"}));
    t.world.Find("SensorB")->SetLayer(0);
    // With SensorB on layer 0, the sensors become a pair of layers 8 and 0, which is ignored, so
    // they part. SensorB and the pickup now share layer 0 and meet.
    EXPECT_EQ(Frame(),
              (Events{"SensorA exit SensorB", "SensorB exit SensorA", "SensorB enter Pickup"}));
}

TEST_F(Layers, TheMatrixNamesOnlyLayersZeroToThirtyOne) {
    // One bad value in each position, just past either end of the range, so both arguments are
    // checked.
    EXPECT_THROW(physics->IgnoreLayerCollision(32, 0), std::invalid_argument);
    EXPECT_THROW(physics->IgnoreLayerCollision(0, -1), std::invalid_argument);
}

TEST(LayerCollisionMatrix, SceneDataSeparatesLayersAndLeavesOutPairsOfNoLayer) {
    testing_support::TestWorld t;
    auto& physics = t.world.AddSystem<PhysicsSystem>();
    t.LoadScene(json::parse(R"({"scene": "physics", "objects": [
        {"name": "Physics", "components": [{"type": "LayerCollisionMatrix",
            "fields": {"ignore": [{"a": 8, "b": 8}, {"a": 3, "b": 40}, {"a": 2, "b": 5}]}}]}]})"));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 8));
    // The scene gives this pair as 2 and 5; asking in the other order must find it too.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(5, 2));
    // The pair of 3 and 40 is dropped whole, leaving no trace on layer 3. The warning names it
    // ignore[1], counting from zero.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(3, 3));
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning,
                               "Physics (LayerCollisionMatrix): ignore[1] pairs layers 3 and 40; "
                               "layers are 0 to 31, so it is left out"));
}

TEST(LayerCollisionMatrix, TheDataCheckNamesAnObjectOnNoLayerAndAPairOfNoLayer) {
    testing_support::TestWorld t;
    t.AddTemplate(json::parse(R"({"template": "Broken", "root": {"name": "Broken", "children": [
        {"name": "Sensor", "layer": 33},
        {"name": "Physics", "components": [{"type": "LayerCollisionMatrix",
            "fields": {"ignore": [{"a": -1, "b": 8}]}}]}]}})"));
    AuthoredPlaces places;
    // The check reports into t.diag, which is why the text is read from there after the rules have
    // run.
    DataCheck check(t.assets, places, t.diag, t.assets.FindTemplate("Broken"));
    // The rules run over a live object tree, so the template's prototype is instantiated first.
    // Its bad layer 33 must survive that far for the check to name it.
    Object& root = t.world.Instantiate(t.assets.FindTemplate("Broken")->Prototype());
    DataRules::Run(root, check);
    const std::string report = t.diag.Format();
    EXPECT_NE(report.find("layer 33 is not one of 0 to 31"), std::string::npos) << report;
    EXPECT_NE(report.find("the layer matrix pairs layers -1 and 8"), std::string::npos) << report;
}

}  // namespace
}  // namespace physics_test
