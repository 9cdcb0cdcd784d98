#include "tools/levelgen/level_layout.h"

#include "tools/levelgen/rival_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace levelgen {

namespace {

using engine::vec3;

constexpr std::array<const char*, 12> kRivalNames = {"Ruby",    "Basil",  "Coral", "Juniper",
                                                     "Saffron", "Indigo", "Olive", "Ember",
                                                     "Slate",   "Maple",  "Azure", "Fern"};

class Dice {
  public:
    explicit Dice(uint32_t seed) : engine_(seed) {}
    float Range(float lo, float hi) {
        return lo + (hi - lo) * float(engine_() >> 8) / float(1u << 24);
    }
    int Range(int lo, int hiInclusive) {
        return lo + int(engine_() % uint32_t(hiInclusive - lo + 1));
    }
    bool Chance(float p) { return Range(0.f, 1.f) < p; }

  private:
    std::mt19937 engine_;
};

game::Track BuildTrack(int number, Dice& dice) {
    const int segments = 5 + 2 * number;
    const float maxTurn = glm::radians(12.f + 4.f * float(number));
    const float maxClimb = 0.4f + 0.25f * float(number);
    std::vector<vec3> anchors = {vec3(0.f), vec3(0.f, 0.f, 14.f)};  // a straight start line
    float heading = 0.f;
    float height = 0.f;
    for (int s = 1; s < segments; ++s) {
        heading = std::clamp(heading + dice.Range(-maxTurn, maxTurn), -1.4f, 1.4f);
        height = std::clamp(height + dice.Range(-maxClimb, maxClimb), -2.f, 2.f + float(number));
        float length = dice.Range(10.f, 15.f);
        vec3 step(std::sin(heading) * length, 0.f, std::cos(heading) * length);
        vec3 next = anchors.back() + step;
        next.y = height;
        anchors.push_back(next);
    }
    std::vector<vec3> points;
    for (size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0) {
            points.push_back(anchors[i - 1]);
            points.push_back(anchors[i]);
        }
        points.push_back(anchors[i]);
    }
    game::Track track(points, false, {}, 0.f, std::vector<bool>(size_t(segments), true));
    track.AutoSetAllControlPoints();
    track.EvaluateParameters(64, true);
    return track;
}

// The centre-line point and its sideways direction at a distance along the track.
void Frame(const game::Track& track, float distance, vec3& point, vec3& right) {
    float t = track.GetTimeFromDistance(distance);
    point = track.EvaluateTime(t);
    float ahead = std::min(t + 0.01f, float(track.SegmentCount()) - 0.0001f);
    vec3 forward = engine::Normalize(track.EvaluateTime(ahead) - point);
    forward.y = 0.f;
    right = engine::Normalize(glm::cross(engine::kUp, engine::Normalize(forward)));
}

int WantedPickups(int number) {
    return std::min(150, 40 + 12 * (number - 1));
}

// The tutorial's rows teach the one move there is: a virus in every row of the centre lane, where
// a runner that never steers goes, and a heart out on each side, beyond the reach of the
// tutorial's rivals, who keep their lanes. Only a runner that steers climbs a rung.
std::vector<PickupPlacement> LayLessonPickups(game::Track& track, int number,
                                              const LayoutSettings& s) {
    const int wanted = WantedPickups(number);
    const float last = track.Length() - s.finishClearance;
    std::vector<PickupPlacement> pickups;
    for (float d = s.startClearance; d < last && int(pickups.size()) < wanted; d += s.rowSpacing) {
        vec3 centre, right;
        Frame(track, d, centre, right);
        const vec3 lift(0.f, 0.5f, 0.f);
        for (const auto& [kind, lane] : {std::pair{PickupKind::Health, -s.lessonHeartOffset},
                                         std::pair{PickupKind::Virus, 0.f},
                                         std::pair{PickupKind::Health, s.lessonHeartOffset}})
            if (int(pickups.size()) < wanted)
                pickups.push_back({kind, centre + right * lane + lift});
    }
    return pickups;
}

std::vector<PickupPlacement> LayPickups(game::Track& track, int number, const LayoutSettings& s,
                                        Dice& dice) {
    const int wanted = WantedPickups(number);
    const float virusShare = std::min(0.45f, 0.25f + 0.02f * float(number));
    const float first = s.startClearance;
    const float last = track.Length() - s.finishClearance;
    std::vector<PickupPlacement> pickups;
    const std::array<float, 3> lanes = {-s.laneOffset, 0.f, s.laneOffset};
    for (float d = first; d < last && int(pickups.size()) < wanted; d += s.rowSpacing) {
        vec3 centre, right;
        Frame(track, d, centre, right);
        // Rows of one, two or three: a row with both kinds makes the player choose a lane.
        int count = std::min(dice.Range(1, 3), wanted - int(pickups.size()));
        int start = dice.Range(0, 3 - count);
        bool sawHealth = false;
        for (int lane = start; lane < start + count; ++lane) {
            bool last_in_row = lane == start + count - 1;
            bool virus = dice.Chance(virusShare) && !(last_in_row && !sawHealth && count > 1);
            sawHealth = sawHealth || !virus;
            vec3 position = centre + right * lanes[size_t(lane)] + vec3(0.f, 0.5f, 0.f);
            pickups.push_back({virus ? PickupKind::Virus : PickupKind::Health, position});
        }
    }
    return pickups;
}

// The rival the player must beat for third place sets the level's pace; the others run a step
// apart above and below it, so that a race strings out instead of finishing in a bunch. The two
// leaders run closer together, within reach of a player who plays well.
std::vector<float> Paces(int count, int number, const LayoutSettings& s, Dice& dice) {
    const std::vector<float>& table = s.podiumPaces;
    const float podium =
        number <= int(table.size())
            ? table[size_t(number - 1)]
            : table.back() + s.podiumPaceGrowth * float(number - int(table.size()));
    std::vector<float> paces;
    // With three finishers ahead the race is lost: the third fastest rival is the one to beat.
    const int podiumSlot = std::max(count - 3, 0);
    for (int i = 0; i < count; ++i) {
        const float spacing = i > podiumSlot ? s.leaderSpacing : s.paceSpacing;
        paces.push_back(
            PaletteValue(podium + spacing * float(i - podiumSlot), kMinPace, kMaxPace, kPaceStep));
    }
    // Who gets which pace is left to chance, so the fastest is not always in the same slot.
    for (int i = count - 1; i > 0; --i)
        std::swap(paces[size_t(i)], paces[size_t(dice.Range(0, i))]);
    return paces;
}

// Slots of the start grid, (along, sideways), in the order they fill.
std::vector<std::pair<float, float>> GridSlots(int count, bool lesson, const LayoutSettings& s) {
    const float first = lesson ? s.gridRow : 0.f;
    const float second = first + s.gridRow;
    const std::array<std::pair<float, float>, 5> slots = {{{first, -s.gridLane},
                                                           {first, s.gridLane},
                                                           {second, 0.f},
                                                           {second, -s.gridLane},
                                                           {second, s.gridLane}}};
    return {slots.begin(), slots.begin() + std::min(count, int(slots.size()))};
}

std::vector<RivalPlacement> PlaceRivals(const game::Track& track, int number,
                                        const LayoutSettings& s, Dice& dice) {
    const int count = 3 + (number - 1) % 3;
    const std::vector<float> paces = Paces(count, number, s, dice);
    // Who starts where is left to chance...
    std::vector<std::pair<float, float>> slots = GridSlots(count, number <= s.tutorialLevels, s);
    for (int i = count - 1; i > 0; --i)
        std::swap(slots[size_t(i)], slots[size_t(dice.Range(0, i))]);
    std::vector<RivalPlacement> rivals;
    for (int i = 0; i < count; ++i) {
        RivalPlacement r;
        r.name = kRivalNames[size_t((number * 5 + i) % int(kRivalNames.size()))];
        r.startDistance = slots[size_t(i)].first;
        r.lateral = slots[size_t(i)].second;
        r.pace = paces[size_t(i)];
        r.burstSeconds = PaletteValue(dice.Range(s.shortestBurst, s.longestBurst), kMinBurst,
                                      kMaxBurst, kBurstStep);
        rivals.push_back(r);
    }
    // ... except that of two rivals in one lane the one ahead has the faster pace and the longer
    // burst, so that the other never catches up with it and has to push past.
    for (RivalPlacement& ahead : rivals)
        for (RivalPlacement& behind : rivals)
            if (ahead.lateral == behind.lateral && ahead.startDistance > behind.startDistance) {
                if (ahead.pace < behind.pace) std::swap(ahead.pace, behind.pace);
                if (ahead.burstSeconds < behind.burstSeconds)
                    std::swap(ahead.burstSeconds, behind.burstSeconds);
            }
    for (RivalPlacement& r : rivals) {
        vec3 right;
        Frame(track, r.startDistance, r.position, right);
    }
    return rivals;
}

}  // namespace

LevelLayout GenerateLevel(int number, const LayoutSettings& settings) {
    Dice dice(settings.seed * 7919u + uint32_t(number));
    LevelLayout layout;
    layout.number = number;
    layout.track = BuildTrack(number, dice);
    layout.pickups = number <= settings.tutorialLevels
                         ? LayLessonPickups(layout.track, number, settings)
                         : LayPickups(layout.track, number, settings, dice);
    layout.rivals = PlaceRivals(layout.track, number, settings, dice);
    layout.rivalsSteer = number > settings.tutorialLevels;

    vec3 centre, right;
    const float finishDistance = layout.track.Length() - 2.f;
    Frame(layout.track, finishDistance, centre, right);
    layout.finishPosition = centre;
    layout.finishRotation = engine::LookRotation(glm::cross(right, engine::kUp));
    return layout;
}

}  // namespace levelgen
