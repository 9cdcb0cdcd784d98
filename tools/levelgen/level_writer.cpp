/*
 * Turns a LevelLayout into the ordered JSON of a level template. LevelTemplate is the entry point:
 * it builds the track node itself, takes a subtree each for pickups, rivals, finish and clouds
 * from the helpers, adds a turn trigger on one level, and hangs them all under a root named after
 * the level. The helpers only read the layout, and those that sample the track work on a copy of
 * it. Positions are rounded to two decimals, while rotations keep their precision. Rivals refer to
 * paces and bursts by palette name, so a template relies on the palette file for the values.
 */
#include "tools/levelgen/level_writer.h"

#include "game/track/json_float.h"
#include "game/track/track_json.h"
#include "tools/levelgen/rival_palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

using json = nlohmann::ordered_json;

// Two decimals keep hand-editing pleasant; pickups do not need more.
json Rounded(float x) {
    // std::round takes halves away from zero, so 1.234 becomes 1.23 and -0.126 becomes -0.13.
    return game::JsonFloatValue(std::round(x * 100.f) / 100.f);
}

json Rounded(engine::vec3 v) {
    return json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

// Unlike Rounded, this does not cut the values to two decimals, which the colours (0.541) and the
// quaternions need.
json Floats(std::initializer_list<float> values) {
    json out = json::array();
    for (float v : values) out.push_back(game::JsonFloatValue(v));
    return out;
}

// A turn about the vertical as Euler degrees [0, yaw, 0], with the fewest decimals that read back
// as exactly this rotation; any other rotation as its quaternion.
json Rotation(engine::quat q) {
    const engine::quat stored = glm::normalize(q);  // as the scene reader takes a quaternion
    // The half angle spans -180 to 180 degrees, so yaw spans -360 to 360 and keeps the
    // quaternion's sign. That matters because the comparison below is by component and tells q
    // from -q, though both are the same rotation.
    const double yaw = 2.0 * std::atan2(double(stored.y), double(stored.w)) * 57.29577951308232;
    auto same = [&](float degrees) {
        const engine::quat euler = engine::EulerDegrees(0.f, degrees, 0.f);
        return euler == stored;
    };
    // Fewest decimals first: a turn of 90.5 degrees is tried as 91, then found as 90.5. The test
    // uses the value narrowed to float, but the double is written, so the text stays short.
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double degrees = std::round(yaw * scale) / scale;
        if (same(float(degrees))) return json::array({0, degrees, 0});
    }
    // Angles a few float steps around the turn, for the one whose rotation rounds the same way.
    float below = float(yaw), above = float(yaw);
    // Step 0 tries the float nearest to yaw; each later step moves one float further out on both
    // sides, so the closest match wins. The bound ends the search for a rotation that is not a
    // plain turn about the vertical.
    for (int step = 0; step < 4096; ++step) {
        if (same(below)) return json::array({0, game::JsonFloatValue(below), 0});
        if (same(above)) return json::array({0, game::JsonFloatValue(above), 0});
        below = std::nextafter(below, -1e9f);
        above = std::nextafter(above, 1e9f);
    }
    // Four numbers with w last, where engine::quat's constructor takes w first. The caller's q is
    // written, not the normalized copy.
    return Floats({q.x, q.y, q.z, q.w});
}

json Pickups(const LevelLayout& layout) {
    json children = json::array();
    // Each kind has its own count, and the conditional below evaluates only the chosen branch, so
    // Health, Virus, Health become "Health 001", "Virus 001", "Health 002".
    int health = 0, virus = 0;
    for (const auto& p : layout.pickups) {
        bool isHealth = p.kind == PickupKind::Health;
        std::string name =
            isHealth ? fmt::format("Health {:03}", ++health) : fmt::format("Virus {:03}", ++virus);
        children.push_back({{"name", name},
                            {"instance", isHealth ? "HealthPickup" : "VirusPickup"},
                            {"position", Rounded(p.position)}});
    }
    return {{"name", "Pickups"},
            {"components", json::array({{{"type", "ObstaclesHandler"},
                                         {"fields", {{"allObstaclesAtom", "pickupList"}}}}})},
            {"children", children}};
}

// One colour per rival of a level (sRGB), so a player tells them apart at a glance.
constexpr std::array<std::array<float, 4>, 5> kRivalColors = {{{1.f, 0.541f, 0.239f, 1.f},
                                                               {1.f, 0.824f, 0.239f, 1.f},
                                                               {0.651f, 0.361f, 1.f, 1.f},
                                                               {0.239f, 0.863f, 0.592f, 1.f},
                                                               {1.f, 0.361f, 0.541f, 1.f}}};

json Rivals(const LevelLayout& layout) {
    json children = json::array();
    for (size_t i = 0; i < layout.rivals.size(); ++i) {
        const auto& r = layout.rivals[i];
        // The colours wrap around, so a sixth rival would share the first one's.
        const auto& c = kRivalColors[i % kRivalColors.size()];
        json recolor =
            json::array({{{"material", "body"}, {"color", Floats({c[0], c[1], c[2], c[3]})}}});
        // The rival template snaps to the track where it stands: its start line is its row on
        // the grid. Its lane is the body's start offset, which the snap leaves alone.
        json overrides = json::array(
            {{{"target", ":EnemyMovement"},
              {"fields",
               {{"normalSpeed", PaceAssetName(r.pace)},
                {"timeToSlowDown", BurstAssetName(r.burstSeconds)}}}},
             {{"target", ":EnemyManager"}, {"fields", {{"enemyName", r.name}}}},
             {{"target", "Body:HorizontalMovment"},
              {"fields", {{"startOffset", Rounded(r.lateral)}}}},
             {{"target", "Body/Rig:ModelRenderer"}, {"fields", {{"recolor", recolor}}}}});
        // These two overrides go together and come after the four that every rival gets: no
        // sideways speed of its own, and a keep-out that holds the lane. A rival that steers is
        // left with the template's settings.
        if (!layout.rivalsSteer) {
            overrides.push_back(
                {{"target", ":EnemyAIManager"}, {"fields", {{"horizontalSpeed", 0}}}});
            overrides.push_back(
                {{"target", "Body:SidewaysKeepOut"}, {"fields", {{"keepsLane", true}}}});
        }
        children.push_back({{"name", "Rival " + r.name},
                            {"instance", "Rival"},
                            {"position", Rounded(r.position)},
                            {"overrides", overrides}});
    }
    return {{"name", "Rivals"}, {"children", children}};
}

// The collider and children are placed relative to the finish, turned by its rotation.
// EndTrackCenter's z of 3 matches kStageAhead in gate_model.cpp, the centre of the stage where the
// finisher stops, so change the two together.
json Finish(const LevelLayout& layout) {
    engine::quat q = layout.finishRotation;
    return {{"name", "EndTrack"},
            {"tag", "EndTrack"},
            {"position", Rounded(layout.finishPosition)},
            {"rotation", Rotation(q)},
            {"components",
             json::array({{{"type", "BoxCollider"},
                           {"fields",
                            {{"isTrigger", true}, {"size", {8, 4, 1}}, {"center", {0, 2, 0}}}}}})},
            {"children",
             json::array(
                 {{{"name", "EndTrackCenter"}, {"tag", "EndTrackCenter"}, {"position", {0, 0, 3}}},
                  {{"name", "Gate"}, {"instance", "FinishGate"}}})}};
}

// Clouds beside the road, alternating sides, so the road reads as floating high up.
json Decor(const LevelLayout& layout) {
    json children = json::array();
    game::Track track = layout.track;  // sampling builds its distance table
    int n = 0;
    // The first cloud is at distance 6 and the next ones 9 apart; n numbers them and drives the
    // whole pattern, so the same track gives the same clouds.
    for (float d = 6.f; d < track.Length(); d += 9.f, ++n) {
        const float t = track.GetTimeFromDistance(d);
        const engine::vec3 p = track.EvaluateTime(t);
        // The direction comes from a second sample slightly later, held just short of the track's
        // end so that the last cloud does not sample past it.
        const float ahead = std::min(t + 0.01f, float(track.SegmentCount()) - 0.0001f);
        engine::vec3 forward = track.EvaluateTime(ahead) - p;
        // Dropping the slope keeps the sideways offset level, so that only `drop` decides how far
        // below the road a cloud hangs.
        forward.y = 0.f;
        const engine::vec3 right =
            engine::Normalize(glm::cross(engine::kUp, engine::Normalize(forward)));
        const float side = n % 2 ? 1.f : -1.f;
        // The remainders spread the clouds without random numbers: distances run 8, 10, 12, 9, 11
        // and drops 2, 5, 4, 3. Cloud 002 (n = 1) is thus 10 units to the right and 5 below the
        // road.
        const float away = 8.f + float((n * 7) % 5);
        const float drop = 2.f + float((n * 3) % 4);
        children.push_back(
            {{"name", fmt::format("Cloud {:03}", n + 1)},
             {"instance", "Cloud"},
             {"position", Rounded(p + right * (side * away) - engine::vec3(0.f, drop, 0.f))}});
    }
    return {{"name", "Decor"}, {"children", children}};
}

// The level that carries a turn trigger, on its sharpest bend.
constexpr int kTurnAreaLevel = 5;

// A one-shot turn trigger across the road where its heading changes most over a short stretch.
json TurnAreas(const LevelLayout& layout) {
    json children = json::array();
    game::Track track = layout.track;
    const float end = float(track.SegmentCount()) - 0.0001f;
    auto headingAt = [&](float d) {
        const float t = std::min(track.GetTimeFromDistance(d), end);
        const engine::vec3 a = track.EvaluateTime(t);
        const engine::vec3 b = track.EvaluateTime(std::min(t + 0.01f, end));
        // The heading in degrees about the vertical: 0 along +z, 90 along +x. Height is left out,
        // so slopes do not count as turns.
        return std::atan2(b.x - a.x, b.z - a.z) * 57.29578f;
    };
    constexpr float kStretch = 10.f;
    float bestDistance = 0.f, bestTurn = 0.f;
    // Away from the start and the finish, where runners bunch.
    for (float d = 20.f; d + kStretch < track.Length() - 20.f; d += 2.f) {
        float turn = headingAt(d + kStretch) - headingAt(d);
        // Takes the short way round: from 170 to -170 degrees the difference is -340, which
        // becomes a turn of 20.
        turn = std::remainder(turn, 360.f);
        // Sizes are compared but the sign is kept, since curveRotation needs the direction. Of
        // equal turns the first along the track stays.
        if (std::abs(turn) > std::abs(bestTurn)) {
            bestTurn = turn;
            bestDistance = d;
        }
    }
    const float t = std::min(track.GetTimeFromDistance(bestDistance), end);
    // The trigger stands at the beginning of the stretch and faces the way the road runs there, so
    // runners meet it before the bend.
    const engine::quat facing = engine::AngleAxis(headingAt(bestDistance), engine::kUp);
    children.push_back(
        {{"name", "Turn 1"},
         {"position", Rounded(track.EvaluateTime(t))},
         {"rotation", Rotation(facing)},
         {"components",
          json::array(
              {{{"type", "BoxCollider"},
                {"fields", {{"isTrigger", true}, {"size", {7, 3, 1}}, {"center", {0, 1.5, 0}}}}},
               {{"type", "TurnArea"},
                {"fields",
                 {{"curveRotation", game::JsonFloatValue(std::round(bestTurn))},
                  {"playerRotationAmount", "playerRotationAmount"},
                  {"onCurve", "onCurve"}}}}})}});
    return {{"name", "TurnAreas"}, {"children", children}};
}

}  // namespace

std::string LevelTemplateName(int number) {
    return fmt::format("Level{:02}", number);
}

// ordered_json keeps insertion order, so the order of the keys and children here is their order in
// the file.
json LevelTemplate(const LevelLayout& layout) {
    json track = {
        {"name", "Track"},
        {"tag", "Track"},
        {"components",
         json::array({{{"type", "TrackInfo"},
                       {"fields", {{"Track", game::WriteTrackInFieldOrder(layout.track)}}}},
                      {{"type", "RoadRenderer"},
                       {"fields", {{"profile", "roadProfile"}, {"material", "roadMaterial"}}}}})}};
    // One name serves both as the template's name and as its root node's.
    std::string name = LevelTemplateName(layout.number);
    json children =
        json::array({track, Pickups(layout), Rivals(layout), Finish(layout), Decor(layout)});
    if (layout.number == kTurnAreaLevel) children.push_back(TurnAreas(layout));
    return {{"template", name}, {"root", {{"name", name}, {"children", children}}}};
}

}  // namespace levelgen
