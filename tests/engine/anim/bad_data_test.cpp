/*
 * Loads deliberately damaged animator graphs and animation clips and checks that the diagnostics
 * give the file, the JSON pointer and the reason. Each parameterised case patches a copy of a
 * valid asset, sends it through Report, which loads it as the sole entry of an asset document, and
 * looks for one expected line in the formatted text. The two suites share the case type and differ
 * in the base asset and the pointer prefix. A last test puts several faults in one graph and
 * counts the errors, since loading must go on past the first.
 */
#include "tests/engine/anim/anim_test.h"

using anim_test::AnimTest;
using anim_test::json;

namespace {

// The valid graph that the controller cases start from. The patches and expected pointers depend
// on its shape: parameters 0 to 2 and states 0 (Idle) and 1 (Walk) exist, so an appended parameter
// is reported at /parameters/3 and an appended state at /layers/0/states/2. Adding an entry here
// shifts those numbers.
const json kGraph = json::parse(R"({
  "parameters": [{"name": "walk", "type": "Trigger"}, {"name": "speed", "type": "Float"},
                 {"name": "rung", "type": "Int"}],
  "layers": [{"name": "Body", "states": [{"name": "Idle", "clip": "Left"}, {"name": "Walk"}]}]})");

// The valid clip fields for the clip cases: one curve with position keys at 0 and 1 s. It has no
// rotation, scale or events, so the cases on those add the whole list, and an appended position
// key gets index 2.
const json kClip = json::parse(R"({"length": 1, "curves": [{"path": "Rig/Hips",
  "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");

// A JSON patch applied to a good asset, and the problem it must cause.
struct BadData {
    // A JSON array of patch operations. A path ending in "-" appends to the list, while "replace"
    // needs a target that already exists.
    const char* patch;
    // The rest of the pointer, then a colon and the message. It starts with a slash because the
    // test puts the file name and the pointer prefix directly in front of it.
    const char* expected;
};

// The asset is the sole element of the list, which is why the expected prefixes say /assets/0. The
// result is the whole diagnostics text of the fixture's world, so a caller has to search it
// instead of comparing it.
std::string Report(testing_support::TestWorld& t, const json& asset) {
    t.LoadAssets({{"assets", json::array({asset})}}, true);
    return t.diag.Format();
}

// WithParamInterface adds only the parameter to AnimTest. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class BadController : public AnimTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadController, IsReportedWithFileAndPointer) {
    // patch returns a new document, so kGraph stays good for the next case. A patch that does not
    // fit the graph throws here, before anything is loaded.
    json graph = kGraph.patch(json::parse(GetParam().patch));
    std::string report = Report(t, anim_test::Controller("Broken", graph));
    // A substring search lets a case pass when the same damage causes further problems too. The
    // full report is printed on failure to show what was said instead.
    EXPECT_NE(
        report.find(std::string("test-assets.json#/assets/0/fields/graph") + GetParam().expected),
        std::string::npos)
        << report;
}

// Each pointer names the deepest element at fault. A transition to Walk on the unknown parameter
// 'jump' is reported at conditions/0/parameter, but one with no condition at all has no such
// element and is reported at the transition itself. The mode cases pair a parameter type with a
// mode it does not take: Equals on a Float, IfNot on a Trigger. An Int does take Equals, so there
// the fault moves on to the threshold, 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadController,
    ::testing::Values(
        BadData{R"([{"op": "add", "path": "/layers/0/states/0/transitions",
                     "value": [{"to": "Jump", "conditions": [{"parameter": "walk"}]}]}])",
                "/layers/0/states/0/transitions/0/to: unknown state 'Jump' in layer 'Body'"},
        BadData{R"([{"op": "add", "path": "/layers/0/defaultState", "value": "Sleep"}])",
                "/layers/0/defaultState: unknown state 'Sleep'"},
        BadData{R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "conditions": [{"parameter": "jump"}]}]}])",
                "/layers/0/anyStateTransitions/0/conditions/0/parameter: unknown parameter 'jump'"},
        BadData{R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "conditions": [{"parameter": "speed", "mode": "Equals"}]}]}])",
                "/layers/0/anyStateTransitions/0/conditions/0/mode: 'speed' is a Float parameter; "
                "Equals does not apply to it"},
        BadData{R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "conditions": [{"parameter": "walk", "mode": "IfNot"}]}]}])",
                "/layers/0/anyStateTransitions/0/conditions/0/mode: 'walk' is a Trigger parameter; "
                "IfNot does not apply to it"},
        BadData{R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "conditions": [{"parameter": "rung", "mode": "Equals", "threshold": 1.5}]}]}])",
                "/layers/0/anyStateTransitions/0/conditions/0/threshold: 'rung' is an Int "
                "parameter; 1.5 is not a whole number"},
        BadData{R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "conditions": [{"parameter": "walk", "mode": "Maybe"}]}]}])",
                "/layers/0/anyStateTransitions/0/conditions/0/mode: 'Maybe' is not one of "
                "AnimatorConditionMode"},
        BadData{
            R"([{"op": "add", "path": "/layers/0/anyStateTransitions", "value": [{"to": "Walk"}]}])",
            "/layers/0/anyStateTransitions/0: a transition needs a condition or an exit time"},
        BadData{
            R"([{"op": "add", "path": "/layers/0/anyStateTransitions",
                     "value": [{"to": "Walk", "hasExitTime": true}]}])",
            "/layers/0/anyStateTransitions/0/hasExitTime: an any-state transition has no state"},
        BadData{
            R"([{"op": "add", "path": "/layers/0/states/0/transitions",
                     "value": [{"to": "Walk", "hasExitTime": true, "duration": -1}]}])",
            "/layers/0/states/0/transitions/0/duration: a cross-fade duration may not be negative"},
        BadData{R"([{"op": "add", "path": "/layers/0/states/-", "value": {"name": "Idle"}}])",
                "/layers/0/states/2/name: duplicate state 'Idle'"},
        BadData{
            R"([{"op": "add", "path": "/parameters/-", "value": {"name": "walk", "type": "Bool"}}])",
            "/parameters/3/name: duplicate parameter 'walk'"},
        BadData{
            R"([{"op": "add", "path": "/parameters/-", "value": {"name": "on", "type": "Bool", "default": 1}}])",
            "/parameters/3/default: expected true or false, found a whole number"},
        BadData{R"([{"op": "add", "path": "/layers/0/weight", "value": 2}])",
                "/layers/0/weight: a layer weight lies in 0..1, not 2"},
        BadData{
            R"([{"op": "add", "path": "/layers/0/states/1/cycleOffsetParameter", "value": "walk"}])",
            "/layers/0/states/1/cycleOffsetParameter: 'walk' must be a Float parameter"},
        BadData{R"([{"op": "add", "path": "/layers/0/states/1/clip", "value": "Jog"}])",
                "/layers/0/states/1/clip: unknown asset 'Jog'"},
        BadData{
            R"([{"op": "add", "path": "/layers/0/states/1/hooks", "value": [{"type": "SharedInt"}]}])",
            "/layers/0/states/1/hooks/0/type: 'SharedInt' is not a state hook type"},
        BadData{R"([{"op": "add", "path": "/layers/0/states/1/hooks", "value": [{"kind": "X"}]}])",
                "/layers/0/states/1/hooks/0: expected a state hook {\"type\": ..., \"fields\": "
                "{...}}"}));

class BadClip : public AnimTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadClip, IsReportedWithFileAndPointer) {
    // The patched object becomes the asset's fields directly, so the prefix below ends at /fields,
    // where the controller cases have /fields/graph.
    json clip = {{"type", "AnimationClip"},
                 {"name", "Broken"},
                 {"fields", kClip.patch(json::parse(GetParam().patch))}};
    std::string report = Report(t, clip);
    EXPECT_NE(report.find(std::string("test-assets.json#/assets/0/fields") + GetParam().expected),
              std::string::npos)
        << report;
}

// Key faults are reported at the key's index in its list. Appending a key at 0.5 s after the keys
// at 0 and 1 s makes it number 2, and the order message names both its time and the one before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadClip,
    ::testing::Values(
        BadData{R"([{"op": "replace", "path": "/curves/0/position/1/time", "value": -0.5}])",
                "/curves/0/position/1/time: a key time may not be negative"},
        BadData{
            R"([{"op": "add", "path": "/curves/0/position/-", "value": {"time": 0.5, "value": [2, 0, 0]}}])",
            "/curves/0/position/2/time: keys must be in time order: 0.5 comes after 1"},
        BadData{R"([{"op": "add", "path": "/curves/0/rotation", "value": [{"time": 0}]}])",
                "/curves/0/rotation/0: expected a key {\"time\": seconds, \"value\": rotation}"},
        BadData{
            R"([{"op": "add", "path": "/curves/0/rotation", "value": [{"time": 0, "value": [0, 0, 0, 0]}]}])",
            "/curves/0/rotation/0/value: a rotation quaternion may not be zero"},
        BadData{
            R"([{"op": "add", "path": "/curves/0/scale", "value": [{"time": 0, "value": [1, 1]}]}])",
            "/curves/0/scale/0/value: expected a list of 3 numbers"},
        BadData{R"([{"op": "add", "path": "/events", "value": [{"time": 1, "handler": 5}]}])",
                "/events/0/handler: expected a string, found a whole number"}));

// The graph gets three separate faults: the default state 'Sleep', the target 'Run' and the
// parameter 'fly' do not exist. The last two sit in the same transition, so an unknown target must
// not keep its conditions from being checked.
TEST_F(AnimTest, EveryProblemOfAControllerIsReportedAtOnce) {
    json graph = kGraph;
    graph["layers"][0]["defaultState"] = "Sleep";
    graph["layers"][0]["states"][1]["transitions"] =
        json::parse(R"([{"to": "Run", "conditions": [{"parameter": "fly"}]}])");
    // The returned text is not needed, because the count is read from the same diagnostics
    // afterwards.
    Report(t, anim_test::Controller("Broken", graph));
    EXPECT_EQ(t.diag.ErrorCount(), 3) << t.diag.Format();
}

}  // namespace
