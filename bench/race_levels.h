#pragma once
// Levels for the race benchmarks: the reference level (assets/levels/level_10.json, the largest
// of the set) and levels built on its track with its rivals and pickups replaced by copies.

#include "engine/core/math.h"
#include "game/track/follow_core.h"
#include "game/track/track.h"
#include "game/track/track_json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace race_levels {

using nlohmann::json;

inline const std::string kAssets = std::string(IMMUNE_SOURCE_DIR) + "/assets";
inline constexpr int kReferenceIndex = 9;  // level_10.json in the level set
// Keep the level as it is authored.
inline constexpr int kAuthored = -1;

inline constexpr std::array<float, 3> kLanes = {-1.5f, 0.f, 1.5f};
inline constexpr float kPickupHeight = 0.5f;
inline constexpr float kPickupsFrom = 10.f;  // distance along the track of the first pickup

inline const json& ReferenceLevel() {
    static const json level = json::parse(std::ifstream(kAssets + "/levels/level_10.json"));
    return level;
}

template <class Json>
Json& Node(Json& level, const std::string& name) {
    for (Json& child : level.at("root").at("children"))
        if (child["name"] == name) return child;
    throw std::runtime_error("the reference level has no " + name);
}

// The reference level's track with its distance table at the followers' resolution.
inline game::Track ReferenceTrack() {
    game::Track track{glm::vec3(0.f)};
    std::vector<game::TrackIssue> issues;
    if (!game::ReadTrack(Node(ReferenceLevel(), "Track")["components"][0]["fields"]["Track"], track,
                         issues))
        throw std::runtime_error("the reference level's track cannot be read");
    track.EvaluateParameters(game::FollowCore::kResolution, true);
    return track;
}

// Where the i-th of `count` spread pickups stands: evenly along the track from kPickupsFrom to
// kPickupsFrom before the end, in turn on the three lanes, kPickupHeight above the curve.
inline glm::vec3 SpreadPickup(game::Track& track, int i, int count) {
    const float span = track.Length() - 2.f * kPickupsFrom;
    const float distance = kPickupsFrom + span * float(i) / float(count);
    const glm::vec3 at = track.EvaluateTime(track.GetTimeFromDistance(distance));
    const glm::vec3 ahead = track.EvaluateTime(track.GetTimeFromDistance(distance + 0.1f));
    const glm::vec3 right = engine::Normalize(glm::cross(engine::kUp, ahead - at));
    return at + right * kLanes[size_t(i) % kLanes.size()] + engine::kUp * kPickupHeight;
}

// The reference level, renamed so that it cannot clash with it, with `rivals` copies of its
// rivals in turn and `pickups` copies of its pickup kinds in turn, spread along the track
// (kAuthored keeps either as authored).
inline json Level(int rivals, int pickups) {
    json level = ReferenceLevel();
    level["template"] = "Synthetic";
    level["root"]["name"] = "Synthetic";
    if (rivals != kAuthored) {
        json& list = Node(level, "Rivals")["children"];
        const json kinds = list;
        list = json::array();
        for (int i = 0; i < rivals; ++i) {
            json rival = kinds[size_t(i) % kinds.size()];
            rival["name"] = fmt::format("Rival {}", i + 1);
            list.push_back(std::move(rival));
        }
    }
    if (pickups != kAuthored) {
        game::Track track = ReferenceTrack();
        json& list = Node(level, "Pickups")["children"];
        const json kinds = list;
        list = json::array();
        for (int i = 0; i < pickups; ++i) {
            const glm::vec3 p = SpreadPickup(track, i, pickups);
            list.push_back({{"instance", kinds[size_t(i) % kinds.size()]["instance"]},
                            {"name", fmt::format("Pickup {}", i + 1)},
                            {"position", {p.x, p.y, p.z}}});
        }
    }
    return level;
}

// Positions of a level's pickups and its rival count, as the plain programs read them.
struct LevelContents {
    std::vector<glm::vec3> pickups;
    int rivals = 0;
};

inline LevelContents ContentsOf(const json& level) {
    LevelContents out;
    for (const json& p : Node(level, "Pickups").at("children")) {
        const json& at = p.at("position");
        out.pickups.push_back({at[0].get<float>(), at[1].get<float>(), at[2].get<float>()});
    }
    out.rivals = int(Node(level, "Rivals").at("children").size());
    return out;
}

}  // namespace race_levels
