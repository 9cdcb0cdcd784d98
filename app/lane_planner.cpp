#include "app/lane_planner.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
// The finger closes this share of the gap to its lane each frame, at most kMaxStep.
constexpr float kCloseShare = 0.25f;
constexpr float kMaxStep = 0.15f;
// The runner's sensor (a sphere) and a pickup's box, seen from above.
constexpr float kSensorRadius = 0.45f;
constexpr float kPickupHalfSize = 0.4f;
constexpr float kReach = kSensorRadius + kPickupHalfSize;
// Viruses are given a wider berth than health pickups are aimed at.
constexpr float kVirusMargin = 0.15f;
// Three viruses cost a rung, five health pickups earn one.
constexpr float kVirusWeight = 2.f;
// Lanes tried besides the health pickups' own: a grid this fine.
constexpr float kLaneGrid = 0.5f;
// A body this near its lane is in it.
constexpr float kSettled = 0.01f;
// Lanes closer than this count as one.
constexpr float kSameLane = 0.05f;
// A longer drag loses a tie.
constexpr float kDragCost = 0.02f;

// Whether the sensor touches a pickup this far ahead and to the side, with `margin` to spare.
bool Touches(float ahead, float side, float margin) {
    const float dz = std::max(std::fabs(ahead) - kPickupHalfSize, 0.f);
    const float dx = std::max(std::fabs(side) - kPickupHalfSize, 0.f);
    const float r = kSensorRadius + margin;
    return dz * dz + dx * dx < r * r;
}

}  // namespace

float LanePlanner::StepToward(float from, float lane) {
    return from + std::clamp((lane - from) * kCloseShare, -kMaxStep, kMaxStep);
}

float LanePlanner::Choose(const Situation& situation, const std::vector<Pickup>& pickups) {
    at_ = situation;
    perFrame_ = std::max(situation.speed, 0.5f) * kFrameSeconds;
    ahead_.clear();
    for (const Pickup& p : pickups) {
        const float d = p.distance - situation.travelled;
        if (d > -kReach && d < situation.lookahead + kReach) ahead_.push_back(p);
    }
    std::sort(ahead_.begin(), ahead_.end(),
              [](const Pickup& a, const Pickup& b) { return a.distance < b.distance; });
    if (ahead_.empty()) return situation.lateral;

    lanes_.clear();
    // The grid runs out from the centre line, where authored lanes sit.
    for (float lane = 0.f; lane <= situation.maxLane + 1e-3f; lane += kLaneGrid)
        lanes_.push_back(lane);
    for (float lane = -kLaneGrid; lane >= situation.minLane - 1e-3f; lane -= kLaneGrid)
        lanes_.push_back(lane);
    lanes_.push_back(situation.lateral);
    for (const Pickup& p : ahead_)
        if (p.health) lanes_.push_back(std::clamp(p.lateral, situation.minLane, situation.maxLane));
    // Lanes a hair apart play out alike.
    std::sort(lanes_.begin(), lanes_.end());
    lanes_.erase(std::unique(lanes_.begin(), lanes_.end(),
                             [](float a, float b) { return b - a < kSameLane; }),
                 lanes_.end());

    const int frames = int((situation.lookahead + kReach) / perFrame_) + 1;
    // The first lane holds until the nearest row ahead is behind the sensor.
    const float nearest = std::max(ahead_.front().distance - situation.travelled, 0.f);
    const int firstLeg = std::clamp(int((nearest + kReach) / perFrame_) + 1, 1, frames);

    float best = situation.lateral;
    float bestScore = -1e9f;
    for (float first : lanes_) {
        takenFirst_.assign(ahead_.size(), 0);
        float x = situation.lateral;
        const float firstScore = Play(x, 1, firstLeg + 1, first, takenFirst_) -
                                 kDragCost * std::fabs(first - situation.lateral);
        float bestSecond = -1e9f;
        for (float second : lanes_) {
            takenSecond_ = takenFirst_;
            float y = x;
            bestSecond =
                std::max(bestSecond, Play(y, firstLeg + 1, frames + 1, second, takenSecond_));
        }
        if (firstScore + bestSecond > bestScore) {
            bestScore = firstScore + bestSecond;
            best = first;
        }
    }
    return best;
}

float LanePlanner::Play(float& x, int first, int last, float lane, std::vector<char>& taken) const {
    float score = 0.f;
    auto take = [&](size_t i) {
        const Pickup& p = ahead_[i];
        taken[i] = 1;
        // Nearer pickups are surer.
        const float weight = 1.f / (1.f + 0.1f * std::max(p.distance - at_.travelled, 0.f));
        score += (p.health ? 1.f : -kVirusWeight) * weight;
    };
    const float end = at_.travelled + perFrame_ * float(last - 1);
    size_t from = 0;  // pickups before this one are behind the sensor for good
    for (int k = first; k < last; ++k) {
        const float along = at_.travelled + perFrame_ * float(k);
        if (std::fabs(lane - x) < kSettled) {
            // Settled in the lane: every pickup left is met at its nearest along the way.
            x = lane;
            for (size_t i = from; i < ahead_.size(); ++i) {
                const Pickup& p = ahead_[i];
                if (p.distance > end + kReach + kVirusMargin) break;
                const float ahead =
                    p.distance < along ? p.distance - along : std::max(p.distance - end, 0.f);
                // Met when the runner gets there: a taken pickup must be back by then.
                const float metIn =
                    (std::max(p.distance, along) - at_.travelled) / perFrame_ * kFrameSeconds;
                if (!taken[i] && metIn >= p.backIn &&
                    Touches(ahead, p.lateral - x, p.health ? 0.f : kVirusMargin))
                    take(i);
            }
            return score;
        }
        x = StepToward(x, lane);
        while (from < ahead_.size() && ahead_[from].distance < along - kReach - kVirusMargin)
            ++from;
        for (size_t i = from; i < ahead_.size(); ++i) {
            const Pickup& p = ahead_[i];
            if (p.distance > along + kReach + kVirusMargin) break;
            if (!taken[i] && float(k) * kFrameSeconds >= p.backIn &&
                Touches(p.distance - along, p.lateral - x, p.health ? 0.f : kVirusMargin))
                take(i);
        }
    }
    return score;
}

}  // namespace app
