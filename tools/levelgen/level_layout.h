#pragma once
// The layout of one generated level: its track, pickups, rivals and finish, before it is written
// as a level template.

#include "engine/core/math.h"
#include "game/track/track.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

enum class PickupKind { Health, Virus };

struct PickupPlacement {
    PickupKind kind;
    engine::vec3 position;
};

struct RivalPlacement {
    std::string name;
    float startDistance;         // along the track, from the player's start line
    float lateral;               // start offset from the centre line, along the track's right
    engine::vec3 position{0.f};  // the centre-line point at startDistance
    float pace;                  // normal speed factor, on the palette (see rival_palette.h)
    float burstSeconds;          // how long the fast start lasts, on the palette
};

struct LevelLayout {
    int number = 1;  // 1-based position in the level set
    game::Track track{engine::vec3(0.f)};
    std::vector<PickupPlacement> pickups;
    std::vector<RivalPlacement> rivals;
    bool rivalsSteer = true;  // toward pickups; the tutorial's rivals keep their lanes
    engine::vec3 finishPosition{0.f};
    engine::quat finishRotation{1.f, 0.f, 0.f, 0.f};
};

struct LayoutSettings {
    int levelCount = 10;
    int tutorialLevels = 3;  // the first levels of the set
    uint32_t seed = 2026;
    float laneOffset = 1.5f;         // lateral distance between pickup lanes
    float lessonHeartOffset = 2.2f;  // the tutorial's hearts, out of the rivals' lanes
    float rowSpacing = 3.5f;         // distance between pickup rows along the track
    float startClearance = 12.f;     // no pickups before this distance
    float finishClearance = 8.f;     // nor in the last stretch before the finish
    // Rivals' normal paces (speed factors). The rival to beat for third place runs at
    // podiumPaces[n - 1] on level n (levels past the list add podiumPaceGrowth per level to its
    // last value); the slower ones run paceSpacing apart below it, the two leaders
    // leaderSpacing apart above it. A runner on rung 0 runs at 0.95, on the top rung at 1.16:
    // the tutorial's rivals are beaten from rung 1 on, the raced levels' from higher rungs as
    // the set goes on. The values are measured with --balance (docs/balance.md).
    std::vector<float> podiumPaces = {0.96f, 0.96f, 0.96f,  0.97f, 0.99f,
                                      1.02f, 1.04f, 1.055f, 1.06f, 1.085f};
    float podiumPaceGrowth = 0.02f;
    float paceSpacing = 0.03f;
    float leaderSpacing = 0.02f;
    // The start grid: two rivals level with the player's runner, one lane to each side, the
    // others a row ahead in the centre lane and those two. The lanes keep the runners' keep-out
    // clearance (1 unit) apart and touch neither the tutorial's viruses nor its hearts; the row
    // is farther ahead than the keep-out reaches along the track (2 units).
    // The tutorial's rivals, who keep their lanes, start a row farther ahead: a player steering
    // out to the hearts then crosses no rival's lane beside it, which would push that rival out
    // into the hearts' lane for the rest of the race.
    float gridLane = 1.1f;      // sideways between lanes
    float gridRow = 2.5f;       // along the track between rows
    float shortestBurst = 1.f;  // seconds of fast start
    float longestBurst = 2.f;
};

// Level `number` (1-based) of the set: longer, curvier and steeper as the number grows.
LevelLayout GenerateLevel(int number, const LayoutSettings& settings);

}  // namespace levelgen
