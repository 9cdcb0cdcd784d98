#include "app/autoplay_bot.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/race/horizontal_movment.h"
#include "game/race/input_handler.h"
#include "game/race/obstacle_manager.h"
#include "game/track/track_follow.h"
#include "game/track/track_info.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

constexpr float kCloseDelaySeconds = 0.8f;  // a player reads the end screen before tapping
constexpr float kLaneTolerance = 0.8f;      // a pickup this close sideways is in the runner's path
constexpr float kVirusWeight = 2.f;

}  // namespace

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
        Release(frame);
}

engine::Button* AutoplayBot::VisibleCloseButton(engine::World& world) const {
    for (int i = 0; i < world.RootCount(); ++i)
        for (engine::Button* b : world.GetRoot(i).GetComponentsInChildren<engine::Button>())
            if (b->IsInteractable() && b->onClick && b->onClick->name == closeSignal_) return b;
    return nullptr;
}

bool AutoplayBot::CloseEndScreen(engine::World& world, int frame) {
    engine::Button* button = VisibleCloseButton(world);
    if (!button) {
        closeAt_ = -1.0;
        return false;
    }
    if (held_) Release(frame);
    if (closeAt_ < 0.0) closeAt_ = world.time.unscaledTime + kCloseDelaySeconds;
    if (world.time.unscaledTime < closeAt_) return true;
    auto* rect = button->object().GetComponent<engine::RectTransform>();
    if (!rect) return true;
    // Tap the middle of the button: press now, release next frame.
    auto* canvas = button->object().GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.f;
    engine::vec2 centre = rect->CanvasRect().Center() * scale;
    auto& input = engine::Input::Instance();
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
    auto* body = player.GetComponentInChildren<game::HorizontalMovment>(true);
    auto* follow = player.GetComponent<game::TrackFollow>();
    auto* handler = world.FindComponent<game::InputHandler>(true);
    if (!body || !follow || !follow->TrackInfo || !handler || !handler->speed) return;
    // Pickups stay put during a level: place them on the track once per level.
    if (spotsTrack_.Get() != follow->TrackInfo.Get()) RefreshSpots(world, *follow->TrackInfo);
    const float current = body->object().transform.LocalPosition().x;
    if (frame >= nextDecisionFrame_) {
        // A weaker player looks less far ahead, reacts later and now and then loses focus.
        nextDecisionFrame_ = frame + 1 + int((1.f - skill_) * 12.f);
        if (frame >= lapseUntilFrame_) {
            std::uniform_real_distribution<float> chance(0.f, 1.f);
            if (chance(random_) < (1.f - skill_) * 0.08f) {
                std::uniform_real_distribution<float> lane(body->minRotation, body->maxRotation);
                targetLane_ = lane(random_);
                lapseUntilFrame_ = frame + 30;
            } else {
                targetLane_ = ChooseLane(follow->_dist, current);
            }
        }
    }
    const engine::vec2 screen = engine::Input::Instance().ScreenSize();
    const float gain = std::max(handler->speed->Value(), 0.001f);
    // Close a quarter of the gap each frame, at most a tenth of a lane width.
    float step = std::clamp((targetLane_ - current) * 0.25f, -0.15f, 0.15f);
    float dx = step / gain * screen.x;
    if (!held_) {
        if (std::fabs(targetLane_ - current) > 0.05f) Press(frame, screen.x * 0.5f);
        return;
    }
    float next = pointerX_ + dx;
    if (next < screen.x * 0.05f || next > screen.x * 0.95f) {
        Release(frame);  // out of room: lift the finger and start again from the middle
        return;
    }
    MoveTo(frame, next);
}

float AutoplayBot::ChooseLane(float travelled, float current) const {
    const float lookahead = 4.f + 10.f * skill_;
    std::vector<const Spot*> ahead;
    for (const Spot& s : spots_) {
        const game::ObstacleManager* pickup = s.pickup.Get();
        float d = s.distance - travelled;
        if (pickup && !pickup->IsCollected() && d > 0.3f && d < lookahead) ahead.push_back(&s);
    }
    std::vector<float> candidates = {0.f, current};
    for (const Spot* s : ahead)
        if (s->health) candidates.push_back(s->lateral);
    float best = current;
    float bestScore = -1e9f;
    for (float lane : candidates) {
        float score = 0.f;
        for (const Spot* s : ahead) {
            if (std::fabs(s->lateral - lane) > kLaneTolerance) continue;
            float weight = 1.f / (1.f + 0.15f * (s->distance - travelled));
            score += (s->health ? 1.f : -kVirusWeight) * weight;
        }
        score -= 0.05f * std::fabs(lane - current);  // a shorter drag wins a tie
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

void AutoplayBot::Press(int frame, float x) {
    engine::Input::Instance().Push({frame, engine::PointerEvent::Press, {x, 100.f}});
    held_ = true;
    pointerX_ = x;
}

void AutoplayBot::MoveTo(int frame, float x) {
    engine::Input::Instance().Push({frame, engine::PointerEvent::Move, {x, 100.f}});
    pointerX_ = x;
}

void AutoplayBot::Release(int frame) {
    engine::Input::Instance().Push({frame, engine::PointerEvent::Release, {pointerX_, 100.f}});
    held_ = false;
}

}  // namespace app
