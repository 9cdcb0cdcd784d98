// The level's pickup list: every direct child of the handler's object, nearest to the world
// origin first, rebuilt when a new level object is created.

#include "engine/core/world.h"
#include "engine/vars/list_asset.h"
#include "tests/support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using nlohmann::json;

namespace {

std::vector<std::string> Names(const engine::ObjectList& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item ? item->name : "<empty>");
    return out;
}

const json kAssets = json::parse(R"({"assets": [
    {"type": "ObjectList", "name": "allObstacles"},
    {"type": "ObjectList", "name": "levelSet", "fields": {"items": [{"template": "LevelA"}, {"template": "LevelB"}]}}
]})");

// The handler sits at z = -6: world distances differ from both the child order and the local
// positions. Tie1 and Tie2 are both 5 away.
const json kLevelA = json::parse(R"({"template": "LevelA", "root": {"children": [
    {"name": "Track"},
    {"name": "Obstacles", "position": [0, 0, -6],
     "components": [{"type": "ObstaclesHandler", "fields": {"allObstaclesAtom": "allObstacles"}}],
     "children": [
        {"name": "Far", "tag": "Health", "position": [0, 0, 16], "children": [{"name": "Mesh"}]},
        {"name": "Tie1", "tag": "Health", "position": [3, 0, 2]},
        {"name": "Near", "tag": "Virus", "position": [0, 1, 6]},
        {"name": "Tie2", "tag": "Virus", "position": [0, 5, 6]},
        {"name": "Behind", "tag": "Untagged", "position": [0, 0, 0]}]}]}})");

const json kLevelB = json::parse(R"({"template": "LevelB", "root": {"children": [
    {"name": "Obstacles",
     "components": [{"type": "ObstaclesHandler", "fields": {"allObstaclesAtom": "allObstacles"}}],
     "children": [{"name": "Second", "position": [0, 0, 8]}, {"name": "First", "position": [0, 0, 2]}]}]}})");

}  // namespace

TEST(PickupList, OrdersEveryChildByDistanceFromTheWorldOriginAndIsRebuiltPerLevel) {
    testing_support::TestWorld t;
    t.AddTemplate(kLevelA);
    t.AddTemplate(kLevelB);
    t.LoadAssets(kAssets);
    auto& list = t.Asset<engine::ObjectList>("allObstacles");
    auto& levels = t.Asset<engine::ObjectList>("levelSet");
    list.Add(levels[0]);

    engine::Object& first = t.world.Instantiate(*levels[0]);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Near", "Tie1", "Tie2", "Behind", "Far"}));

    t.world.Destroy(first);
    t.Step();
    t.world.Instantiate(*levels[1]);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"First", "Second"}));
}
