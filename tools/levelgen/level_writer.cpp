#include "tools/levelgen/level_writer.h"

#include "game/track/track_json.h"
#include "tools/levelgen/rival_palette.h"

#include <fmt/format.h>

#include <cmath>

namespace levelgen {

namespace {

using nlohmann::json;

// Two decimals keep hand-editing pleasant; pickups do not need more.
json Rounded(engine::vec3 v) {
    auto r = [](float x) { return std::round(x * 100.f) / 100.f; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

json Pickups(const LevelLayout& layout) {
    json children = json::array();
    int health = 0, virus = 0;
    for (const auto& p : layout.pickups) {
        bool isHealth = p.kind == PickupKind::Health;
        std::string name =
            isHealth ? fmt::format("Health {:03}", ++health) : fmt::format("Virus {:03}", ++virus);
        children.push_back({{"instance", isHealth ? "HealthPickup" : "VirusPickup"},
                            {"name", name},
                            {"position", Rounded(p.position)}});
    }
    return {{"name", "Pickups"},
            {"components", json::array({{{"type", "ObstaclesHandler"}, {"fields", {{"allObstaclesAtom", "pickupList"}}}}})},
            {"children", children}};
}

json Rivals(const LevelLayout& layout) {
    json children = json::array();
    for (const auto& r : layout.rivals) {
        // The rival template snaps to the track where it stands: its start line is its place
        // on the grid.
        json overrides = json::array(
            {{{"target", ":EnemyMovement"},
              {"fields",
               {{"normalSpeed", PaceAssetName(r.pace)},
                {"timeToSlowDown", BurstAssetName(r.burstSeconds)}}}},
             {{"target", ":EnemyManager"}, {"fields", {{"enemyName", r.name}}}}});
        children.push_back({{"instance", "Rival"},
                            {"name", "Rival " + r.name},
                            {"position", Rounded(r.position)},
                            {"overrides", overrides}});
    }
    return {{"name", "Rivals"}, {"children", children}};
}

json Finish(const LevelLayout& layout) {
    engine::quat q = layout.finishRotation;
    return {
        {"name", "EndTrack"},
        {"tag", "EndTrack"},
        {"position", Rounded(layout.finishPosition)},
        {"rotation", json::array({q.x, q.y, q.z, q.w})},
        {"components",
         json::array(
             {{{"type", "BoxCollider"},
               {"fields", {{"isTrigger", true}, {"size", {8, 4, 1}}, {"center", {0, 2, 0}}}}}})},
        {"children",
         json::array(
             {{{"name", "EndTrackCenter"}, {"tag", "EndTrackCenter"}, {"position", {0, 0, 3}}}})}};
}

}  // namespace

std::string LevelTemplateName(int number) {
    return fmt::format("Level{:02}", number);
}

json LevelTemplate(const LevelLayout& layout) {
    json track = {
        {"name", "Track"},
        {"tag", "Track"},
        {"components", json::array({{{"type", "TrackInfo"},
                                     {"fields", {{"Track", game::WriteTrack(layout.track)}}}}})}};
    std::string name = LevelTemplateName(layout.number);
    return {
        {"template", name},
        {"root",
         {{"name", name},
          {"children", json::array({track, Pickups(layout), Rivals(layout), Finish(layout)})}}}};
}

}  // namespace levelgen
