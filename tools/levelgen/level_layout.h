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

enum class RivalPace { Slow, Normal, Fast };

struct RivalPlacement {
    std::string name;
    float lateral;  // start offset from the centre line
    RivalPace pace;
};

struct LevelLayout {
    int number = 1;  // 1-based position in the level set
    game::Track track{engine::vec3(0.f)};
    std::vector<PickupPlacement> pickups;
    std::vector<RivalPlacement> rivals;
    engine::vec3 finishPosition{0.f};
    engine::quat finishRotation{1.f, 0.f, 0.f, 0.f};
};

struct LayoutSettings {
    int levelCount = 10;
    int tutorialLevels = 3;  // the first levels of the set, raced against slow rivals
    uint32_t seed = 2026;
    float laneOffset = 1.5f;      // lateral distance between pickup lanes
    float rowSpacing = 3.5f;      // distance between pickup rows along the track
    float startClearance = 12.f;  // no pickups before this distance
    float finishClearance = 8.f;  // nor in the last stretch before the finish
};

// Level `number` (1-based) of the set: longer, curvier and steeper as the number grows.
LevelLayout GenerateLevel(int number, const LayoutSettings& settings);

}  // namespace levelgen
