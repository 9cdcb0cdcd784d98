#include "app/autoplay_bot.h"

#include "app/steering_rig.h"

#include "engine/core/world.h"
#include "engine/display/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/race/obstacle_manager.h"
#include "game/track/track_follow.h"
#include "game/track/track_info.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

namespace {

constexpr float kCloseDelaySeconds = 0.8f;  // a player reads the end screen before tapping
constexpr float kFrameSeconds = 1.f / 60.f;
// What skill changes, from skill 1 to skill 0 (which never steers).
constexpr float kLongestLookahead = 14.f;  // track units
constexpr float kShortestLookahead = 1.5f;
constexpr float kSlowestReactionFrames = 30.f;  // between two looks at the track
constexpr float kWorstAimError = 1.2f;          // sideways, at most
constexpr float kLapseChance = 0.2f;            // per look: the lane is picked at random instead
constexpr int kLapseFrames = 30;
constexpr int kButtonSearchFrames = 60;  // between searches of a scene without a close button

}  // namespace

float AutoplayBot::Uniform(float lo, float hi) {
    // From the generator's bits, so that a seed plays the same on every platform.
    return lo + (hi - lo) * float(random_() >> 8) / float(1u << 24);
}

AutoplayBot::AutoplayBot(float skill, uint32_t seed, std::string closeSignal)
    : skill_(std::clamp(skill, 0.f, 1.f)), random_(seed), closeSignal_(std::move(closeSignal)) {}

void AutoplayBot::Run(engine::FramePhase phase, engine::World& world) {
    if (phase != engine::FramePhase::Input) return;
    // The frame count is already this frame's: events pushed now land in it.
    const int frame = world.time.frameCount;
    if (CloseEndScreen(world, frame)) return;
    engine::Object* player = world.FindWithTag("Player");
    if (player && skill_ > 0.f)
        Steer(world, *player, frame);
    else if (held_)
        Release(world.input(), frame);
}

engine::Button* AutoplayBot::VisibleCloseButton(engine::World& world, int frame) {
    // The end screens' buttons stay in the scene, hidden between races: found once, looked at
    // every frame. A scene without one is searched again now and then.
    const bool anyLeft = std::any_of(closeButtons_.begin(), closeButtons_.end(),
                                     [](const auto& b) { return bool(b); });
    if (!anyLeft && frame >= nextButtonSearchFrame_) {
        closeButtons_.clear();
        for (int i = 0; i < world.RootCount(); ++i)
            for (engine::Button* b : world.GetRoot(i).GetComponentsInChildren<engine::Button>(true))
                if (b->onClick && b->onClick->name == closeSignal_) closeButtons_.emplace_back(b);
        nextButtonSearchFrame_ = frame + kButtonSearchFrames;
    }
    for (const auto& b : closeButtons_)
        if (engine::Button* button = b.Get(); button && button->IsInteractable()) return button;
    return nullptr;
}

bool AutoplayBot::CloseEndScreen(engine::World& world, int frame) {
    engine::Button* button = VisibleCloseButton(world, frame);
    if (!button) {
        closeAt_ = -1.0;
        return false;
    }
    if (held_) Release(world.input(), frame);
    if (closeAt_ < 0.0) closeAt_ = world.time.unscaledTime + kCloseDelaySeconds;
    if (world.time.unscaledTime < closeAt_) return true;
    auto* rect = button->object().GetComponent<engine::RectTransform>();
    if (!rect) return true;
    // Tap the middle of the button: press now, release next frame.
    auto* canvas = button->object().GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    engine::vec2 centre = rect->CanvasRect().Center() * scale;
    engine::Input& input = world.input();
    input.Push({frame, engine::PointerEvent::Press, centre});
    input.Push({frame + 1, engine::PointerEvent::Release, centre});
    closeAt_ = world.time.unscaledTime + 1.0;  // one tap; try again later if it did not close
    return true;
}

void AutoplayBot::RefreshSpots(engine::World& world, game::TrackInfo& info) {
    spots_.clear();
    spotsTrack_ = engine::Ref<game::TrackInfo>(&info);
    const game::Track& track = info.Track;
    const engine::vec3 offset = info.object().transform.Position();
    const float end = float(track.SegmentCount()) - 0.0001f;
    for (const char* tag : {"Health", "Virus"})
        for (engine::Object* o : world.FindAllWithTag(tag)) {
            auto* pickup = o->GetComponent<game::ObstacleManager>();
            if (!pickup) continue;
            engine::vec3 position = o->transform.Position() - offset;
            float t = track.EvaluateNearestTimeOnCurve(position, 64);
            engine::vec3 point = track.EvaluateTime(std::min(t, end));
            engine::vec3 forward = track.EvaluateTime(std::min(t + 0.01f, end)) - point;
            engine::vec3 right =
                engine::Normalize(glm::cross(engine::kUp, engine::Normalize(forward)));
            spots_.push_back({engine::Ref<game::ObstacleManager>(pickup),
                              track.GetDistanceFromTime(t), glm::dot(position - point, right),
                              tag[0] == 'H'});
        }
}

void AutoplayBot::Steer(engine::World& world, engine::Object& player, int frame) {
    const std::optional<SteeringRig> rig = FindSteeringRig(world, player);
    auto* follow = player.GetComponent<game::TrackFollow>();
    if (!rig || !follow || !follow->TrackInfo) return;
    // Pickups stay put during a level: place them on the track once per level.
    if (spotsTrack_.Get() != follow->TrackInfo.Get()) RefreshSpots(world, *follow->TrackInfo);
    const float current = rig->body->transform.LocalPosition().x;
    const float travelled = follow->_dist;
    // The runner's pace, from its last frame; its rung changes it.
    if (travelled > lastTravelled_) speed_ = (travelled - lastTravelled_) / kFrameSeconds;
    lastTravelled_ = travelled;
    if (frame >= nextDecisionFrame_) {
        // A weaker player reacts later, aims less true and now and then loses focus.
        const float weakness = 1.f - skill_;
        nextDecisionFrame_ = frame + 1 + int(weakness * kSlowestReactionFrames);
        if (frame >= lapseUntilFrame_) {
            if (Uniform(0.f, 1.f) < weakness * kLapseChance) {
                targetLane_ = Uniform(rig->minLane, rig->maxLane);
                lapseUntilFrame_ = frame + kLapseFrames;
            } else {
                const float aim =
                    weakness * kWorstAimError * (Uniform(-1.f, 1.f) + Uniform(-1.f, 1.f)) / 2.f;
                targetLane_ = std::clamp(ChooseLane(world.time.time, travelled, current, speed_,
                                                    rig->minLane, rig->maxLane) +
                                             aim,
                                         rig->minLane, rig->maxLane);
            }
        }
    }
    const engine::vec2 screen = world.screen().Size();
    float dx = (LanePlanner::StepToward(current, targetLane_) - current) /
               rig->unitsPerScreenWidth * screen.x;
    if (!held_) {
        if (std::fabs(targetLane_ - current) > 0.05f) Press(world.input(), frame, screen.x * 0.5f);
        return;
    }
    float next = pointerX_ + dx;
    if (next < screen.x * 0.05f || next > screen.x * 0.95f) {
        Release(world.input(),
                frame);  // out of room: lift the finger and start again from the middle
        return;
    }
    MoveTo(world.input(), frame, next);
}

float AutoplayBot::ChooseLane(double now, float travelled, float current, float speed,
                              float minLane, float maxLane) {
    // A weaker player looks less far ahead.
    const float lookahead = kShortestLookahead + (kLongestLookahead - kShortestLookahead) * skill_;
    pickups_.clear();
    // A player knows a taken pickup grows back where it stood.
    for (const Spot& s : spots_)
        if (const game::ObstacleManager* pickup = s.pickup.Get())
            pickups_.push_back(
                {s.distance, s.lateral, s.health,
                 pickup->IsCollected() ? float(std::max(pickup->BackAt() - now, 0.0)) : 0.f});
    return planner_.Choose({travelled, current, speed, lookahead, minLane, maxLane}, pickups_);
}

void AutoplayBot::Press(engine::Input& input, int frame, float x) {
    input.Push({frame, engine::PointerEvent::Press, {x, 100.f}});
    held_ = true;
    pointerX_ = x;
}

void AutoplayBot::MoveTo(engine::Input& input, int frame, float x) {
    input.Push({frame, engine::PointerEvent::Move, {x, 100.f}});
    pointerX_ = x;
}

void AutoplayBot::Release(engine::Input& input, int frame) {
    input.Push({frame, engine::PointerEvent::Release, {pointerX_, 100.f}});
    held_ = false;
}

}  // namespace app
