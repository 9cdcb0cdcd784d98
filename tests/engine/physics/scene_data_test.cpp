/*
 * Loads small JSON scenes into a fresh test world and checks what the physics components hold
 * afterwards: the stated fields, values corrected on load with a warning, and enum values refused
 * with an error that names their place in the JSON. The last test loads no scene and reads field
 * defaults and base types from the registry dump. Each scene test builds its own world, whose log
 * and diag collect the messages, so no message carries over from one test to the next.
 */
#include "tests/engine/physics/physics_fixture.h"

#include "engine/data/registry_dump.h"

#include <string>

namespace physics_test {
namespace {

using nlohmann::json;

TEST(PhysicsSceneData, ComponentsLoadTheirFields) {
    testing_support::TestWorld t;
    auto roots = t.LoadScene(json::parse(R"({"scene": "physics", "objects": [
        {"name": "Pickup", "components": [{"type": "BoxCollider",
            "fields": {"isTrigger": true, "size": [1, 2, 3], "center": [0, 1, 0]}}]},
        {"name": "Ball", "components": [{"type": "SphereCollider", "enabled": false, "fields": {"radius": 0.25}},
            {"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.5, "angularDrag": 0, "useGravity": false,
                                             "isKinematic": true, "velocity": [1, 2, 3],
                                             "angularVelocity": [0, 1, 0]}}]},
        {"name": "Runner", "components": [{"type": "CapsuleCollider",
            "fields": {"radius": 0.3, "height": 3, "direction": "X"}},
            {"type": "CapsuleCollider", "fields": {"direction": 2}}]}
    ]})"));
    // This has to stop the test, because the lines below index roots without a check.
    ASSERT_EQ(roots.size(), 3u);
    auto* box = roots[0]->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), vec3(1, 2, 3));
    EXPECT_EQ(box->Center(), vec3(0, 1, 0));

    auto* sphere = roots[1]->GetComponent<SphereCollider>();
    ASSERT_TRUE(sphere);
    // "enabled" stands beside "fields" in the component's JSON, not inside it, so this covers a
    // different key from the checks on fields.
    EXPECT_FALSE(sphere->enabled());
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.25f);
    auto* body = roots[1]->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->mass, 2.f);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(body->velocity, vec3(1, 2, 3));
    EXPECT_EQ(body->angularVelocity, vec3(0, 1, 0));

    // The two capsules cover both spellings of a direction: the name "X", and the number 2, which
    // gives Z. The default is Y, so neither result could come from a field that was ignored.
    auto capsules = roots[2]->GetComponents<CapsuleCollider>();
    ASSERT_EQ(capsules.size(), 2u);
    EXPECT_EQ(capsules[0]->Direction(), CapsuleDirection::X);
    EXPECT_FLOAT_EQ(capsules[0]->Height(), 3.f);
    EXPECT_FLOAT_EQ(capsules[0]->Radius(), 0.3f);
    EXPECT_EQ(capsules[1]->Direction(), CapsuleDirection::Z);
}

TEST(PhysicsSceneData, NegativeSizesAndBadMassAreFixedWithAWarning) {
    testing_support::TestWorld t;
    // Pickup sits below Level so that the warnings have to show a path, "Level/Pickup", and not
    // just a name.
    auto roots = t.LoadScene(json::parse(R"({"scene": "physics", "objects": [
        {"name": "Level", "children": [{"name": "Pickup", "components": [
            {"type": "SphereCollider", "fields": {"radius": -2}},
            {"type": "BoxCollider", "fields": {"size": [1, -2, 3]}},
            {"type": "CapsuleCollider", "fields": {"height": -4}},
            {"type": "Rigidbody", "fields": {"mass": 0, "drag": -1}}]}]}
    ]})"));
    Object& pickup = roots[0]->GetChild(0);
    // A negative length loses its sign, so radius -2 becomes 2 and only the y part of the box size
    // changes. Mass 0 has no sign to drop and becomes 1 instead.
    EXPECT_FLOAT_EQ(pickup.GetComponent<SphereCollider>()->Radius(), 2.f);
    EXPECT_EQ(pickup.GetComponent<BoxCollider>()->Size(), vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(pickup.GetComponent<CapsuleCollider>()->Height(), 4.f);
    EXPECT_FLOAT_EQ(pickup.GetComponent<Rigidbody>()->mass, 1.f);
    EXPECT_FLOAT_EQ(pickup.GetComponent<Rigidbody>()->drag, 1.f);
    for (const char* line :
         {"Level/Pickup (SphereCollider): radius -2 is negative; using 2",
          "Level/Pickup (BoxCollider): size (1, -2, 3) has a negative part; using (1, 2, 3)",
          "Level/Pickup (CapsuleCollider): height -4 is negative; using 4",
          "Level/Pickup (Rigidbody): mass 0 must be above 0; using 1",
          "Level/Pickup (Rigidbody): drag -1 is negative; using 1"})
        EXPECT_TRUE(t.log.Contains(LogLevel::Warning, line)) << line;
}

TEST(PhysicsSceneData, UnknownCapsuleDirectionIsAnErrorWithItsPlace) {
    testing_support::TestWorld t;
    t.LoadScene(json::parse(R"({"scene": "physics", "objects": [
        {"name": "Runner", "components": [{"type": "CapsuleCollider", "fields": {"direction": "W"}},
                                          {"type": "CapsuleCollider", "fields": {"direction": 3}}]}
    ]})"),
                true);
    std::string report = t.diag.Format();
    // Both bad values are counted, so loading goes on after the first one. The number 3 is one
    // past 2, which stands for Z.
    EXPECT_EQ(t.diag.ErrorCount(), 2) << report;
    EXPECT_NE(
        report.find("test-scene.json#/objects/0/components/0/fields/direction: 'W' is not one of"),
        std::string::npos)
        << report;
    // The second error is checked by its place only, which leaves its wording free to change.
    EXPECT_NE(report.find("/objects/0/components/1/fields/direction"), std::string::npos) << report;
}

TEST(PhysicsSceneData, TypeDumpShowsEveryFieldWithItsDefault) {
    json types = RegistryToJson()["types"];
    // Gives a copy of the type's entry, or a null value when the name is not registered. The
    // is_object check in the loop turns that null into a failure that names the type.
    auto find = [&](const std::string& name) {
        for (const auto& t : types)
            if (t["name"] == name) return t;
        return json();
    };
    struct Expected {
        const char* type;
        const char* field;
        json value;
    };
    // The values are JSON so that one table can hold bools, numbers, arrays and strings. Whole
    // numbers compare equal to floats of the same value, so 2 matches 2.0. The angular drag is
    // written 0.05f because a float widened to double is not equal to the double 0.05.
    const Expected expected[] = {
        {"BoxCollider", "isTrigger", false},
        {"BoxCollider", "center", {0, 0, 0}},
        {"BoxCollider", "size", {1, 1, 1}},
        {"SphereCollider", "radius", 0.5},
        {"CapsuleCollider", "height", 2},
        {"CapsuleCollider", "direction", "Y"},
        {"Rigidbody", "mass", 1},
        {"Rigidbody", "useGravity", true},
        {"Rigidbody", "isKinematic", false},
        {"Rigidbody", "angularDrag", 0.05f},
    };
    for (const auto& e : expected) {
        json type = find(e.type);
        ASSERT_TRUE(type.is_object()) << e.type;
        // Stays null when the type has no such field, and null equals none of the expected values,
        // so a missing field fails the comparison below.
        json def;
        for (const auto& f : type["fields"])
            if (f["name"] == e.field) def = f["default"];
        EXPECT_EQ(def, e.value) << e.type << "." << e.field;
    }
    EXPECT_EQ(find("Collider")["abstract"], true);
    EXPECT_EQ(find("CapsuleCollider")["base"], "Collider");
}

}  // namespace
}  // namespace physics_test
