// A prop's joints move under the main rig's joints of the same name; mesh pieces stay with their
// joint, unmatched joints stay where they are and are warned about.

#include "game/presentation/attach_rig.h"

#include "engine/core/component_class.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>

using nlohmann::json;

namespace {

// Stands for the renderer's mesh component, known to the frame loop by that name.
class StaticMesh : public engine::Component {};

json Joint(const char* name, json position, json children = json::array()) {
    return {{"name", name}, {"position", position}, {"children", children}};
}

json RunnerScene(const char* propParent) {
    json hat = Joint(
        "Hat", {0, 3, 0},
        {Joint("Hips", {5, 0, 0},
               {Joint("Spine", {0, 1, 0}, {Joint("Head", {0, 1, 0}, {Joint("Brim", {0, 0.2, 0})})}),
                Joint("Tail", {0, 0, -1}), Joint("LegL", {1, 0, 0})})});
    hat["children"][0]["children"][2]["active"] = false;
    json rig = Joint("Rig", {0, 1, 0},
                     {Joint("Hips", {0, 0, 0},
                            {Joint("Spine", {0, 0.5, 0}, {Joint("Head", {0, 0.5, 0})}),
                             Joint("LegL", {0.2, 0, 0})})});
    json runner = {{"name", "Runner"},
                   {"components",
                    {{{"type", "AttachRig"},
                      {"fields", {{"_parentJoint", "Runner/Rig"}, {"_prop", propParent}}}}}},
                   {"children", {rig}}};
    if (std::string(propParent) == "Runner/Hat")
        runner["children"].push_back(hat);
    else
        runner["children"][0]["children"][0]["children"].push_back(hat);
    return {{"scene", "runner"}, {"objects", {runner}}};
}

struct RunnerWorld {
    explicit RunnerWorld(const char* propPath) {
        engine::ComponentClasses::Register(typeid(StaticMesh), {"MeshRenderer", 0, 0});
        t.LoadScene(RunnerScene(propPath));
    }
    engine::Object* Find(const std::string& path) { return t.world.Find(path); }
    testing_support::TestWorld t;
};

void ExpectSeatedOn(engine::Object* joint, engine::Object* parent) {
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->Parent(), parent);
    EXPECT_EQ(joint->transform.LocalPosition(), engine::vec3(0.f));
    EXPECT_EQ(joint->transform.LocalRotation(), engine::kIdentity);
}

}  // namespace

TEST(AttachRig, MovesEveryMatchedJointOntoTheMainRig) {
    RunnerWorld w("Runner/Hat");
    w.Find("Runner/Hat/Hips/Spine/Head/Brim")->AddComponent<StaticMesh>();
    w.t.Step();

    ExpectSeatedOn(w.Find("Runner/Rig/Hips/Hat_Hips"), w.Find("Runner/Rig/Hips"));
    ExpectSeatedOn(w.Find("Runner/Rig/Hips/Spine/Hat_Spine"), w.Find("Runner/Rig/Hips/Spine"));
    ExpectSeatedOn(w.Find("Runner/Rig/Hips/Spine/Head/Hat_Head"),
                   w.Find("Runner/Rig/Hips/Spine/Head"));
    // Inactive joints are attached too.
    ExpectSeatedOn(w.Find("Runner/Rig/Hips/LegL/Hat_LegL"), w.Find("Runner/Rig/Hips/LegL"));
    // The mesh piece rides along with its joint, unrenamed and unmoved.
    engine::Object* brim = w.Find("Runner/Rig/Hips/Spine/Head/Hat_Head/Brim");
    ASSERT_NE(brim, nullptr);
    EXPECT_EQ(brim->transform.LocalPosition(), engine::vec3(0.f, 0.2f, 0.f));
    // Unmatched: the prop root and the tail stay where they are, with a warning each.
    EXPECT_EQ(w.Find("Runner/Hat")->Parent(), w.Find("Runner"));
    engine::Object* tail = w.Find("Runner/Rig/Hips/Hat_Hips/Tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->transform.LocalPosition(), engine::vec3(0.f, 0.f, -1.f));
    EXPECT_TRUE(
        w.t.log.Contains(engine::LogLevel::Warning, "[Runner] Missing prop joint (Hat) in main"));
    EXPECT_TRUE(
        w.t.log.Contains(engine::LogLevel::Warning, "[Runner] Missing prop joint (Tail) in main"));
    EXPECT_EQ(w.t.log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(w.t.log.Count(engine::LogLevel::Error), 0);
}

TEST(AttachRig, PropInsideTheMainRigNeverAttachesAJointToItself) {
    // Under Rig/Hips the prop's own joints are the shallowest matches for Hat and Tail.
    RunnerWorld w("Runner/Rig/Hips/Hat");
    w.t.Step();
    ExpectSeatedOn(w.Find("Runner/Rig/Hips/Hat_Hips"), w.Find("Runner/Rig/Hips"));
    EXPECT_NE(w.Find("Runner/Rig/Hips/Hat_Hips/Tail"), nullptr);
    EXPECT_TRUE(
        w.t.log.Contains(engine::LogLevel::Warning, "[Runner] Missing prop joint (Hat) in main"));
    EXPECT_TRUE(
        w.t.log.Contains(engine::LogLevel::Warning, "[Runner] Missing prop joint (Tail) in main"));
    EXPECT_EQ(w.t.log.Count(engine::LogLevel::Error), 0);
}
