/*
 * Compares the engine's type registry, dumped as JSON, with a table of component types, their
 * field defaults and their handlers. Each table row becomes one test, named after the type. Order
 * counts in both lists, so moving a registration changes the result as much as renaming one.
 */
#include "engine/data/registry_dump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace follow_test {
namespace {

using nlohmann::json;

// Returns a pointer into dump, so the dump must outlive the result; a name that is not registered
// gives null.
const json* FindType(const json& dump, const std::string& name) {
    for (const auto& t : dump["types"])
        if (t["name"] == name) return &t;
    return nullptr;
}

struct Registered {
    const char* type;
    json defaults;  // field name -> default, in registration order
    std::vector<std::string> handlers;
};

class Registration : public testing::TestWithParam<Registered> {};

TEST_P(Registration, OffersTheSceneFieldsWithTheirDefaults) {
    const json dump = engine::RegistryToJson();
    const json* type = FindType(dump, GetParam().type);
    // Stops the test on an unknown type, because the lines below dereference the pointer.
    ASSERT_TRUE(type) << GetParam().type;
    // Starts as an empty array rather than null, so a type without fields compares equal to the
    // json::array() in its row.
    json defaults = json::array();
    for (const auto& f : (*type)["fields"]) defaults.push_back({f["name"], f["default"]});
    EXPECT_EQ(defaults, GetParam().defaults);
    std::vector<std::string> handlers;
    for (const auto& h : (*type)["handlers"]) handlers.push_back(h["name"]);
    EXPECT_EQ(handlers, GetParam().handlers);
}

INSTANTIATE_TEST_SUITE_P(
    TrackFollow, Registration,
    testing::Values(Registered{"TrackFollow",
                               json::parse(R"([["TrackInfo", null], ["Behaviour", "Clamp"],
                       ["LookForward", false], ["SnapToCurve", false], ["allowHorizontal", false],
                       ["Rotation", [0, 0, 0]], ["lookSpeed", 0], ["_dist", 0]])"),
                               {"OnLevelLoaded"}},
                    Registered{"LibraryTrackFollow",
                               json::parse(R"([["TrackInfo", null], ["Behaviour", "Clamp"],
                       ["LookForward", false], ["SnapToCurve", false], ["Rotation", [0, 0, 0]]])"),
                               {}},
                    Registered{"PlayerController", json::parse(R"([["Speed", 3]])"), {}},
                    Registered{"TrackBuilder", json::array(), {}},
                    Registered{"TrackAttach", json::array(), {}},
                    Registered{"TrackDistribute", json::array(), {}}),
    [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace follow_test
