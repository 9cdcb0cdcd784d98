#pragma once
// A bot that plays through the pointer, as a player's finger would: it drags toward "Health" and
// away from "Virus" pickups ahead of the runner, and taps the button that closes the end screen.
// Add it before the input system so its events land in the frame it decides them.

#include "app/lane_planner.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

#include <cstdint>
#include <random>
#include <string>

#include <vector>

namespace engine {
class Input;
class Object;
class Button;
}  // namespace engine

namespace game {
class TrackInfo;
class ObstacleManager;
}  // namespace game

namespace app {

class AutoplayBot : public engine::System {
  public:
    // skill 0 never steers, 1 plays well. closeSignal names the signal of the end screen's button.
    AutoplayBot(float skill, uint32_t seed, std::string closeSignal = "continueClicked");

    void Run(engine::FramePhase phase, engine::World& world) override;

  private:
    // A pickup as the runner sees it: how far along the track, how far off the centre line.
    struct Spot {
        engine::Ref<game::ObstacleManager> pickup;
        float distance;
        float lateral;
        bool health;
    };
    void RefreshSpots(engine::World& world, game::TrackInfo& track);

    void Steer(engine::World& world, engine::Object& player, int frame);
    float ChooseLane(double now, float travelled, float current, float speed, float minLane,
                     float maxLane);
    bool CloseEndScreen(engine::World& world, int frame);
    engine::Button* VisibleCloseButton(engine::World& world, int frame);
    float Uniform(float lo, float hi);
    void Press(engine::Input& input, int frame, float x);
    void MoveTo(engine::Input& input, int frame, float x);
    void Release(engine::Input& input, int frame);

    std::vector<Spot> spots_;
    LanePlanner planner_;
    std::vector<LanePlanner::Pickup> pickups_;  // the spots still there, rebuilt at each look
    engine::Ref<game::TrackInfo> spotsTrack_;
    float skill_;
    std::mt19937 random_;
    std::string closeSignal_;
    std::vector<engine::Ref<engine::Button>> closeButtons_;
    int nextButtonSearchFrame_ = 0;
    bool held_ = false;
    float pointerX_ = 0.f;
    float targetLane_ = 0.f;
    float lastTravelled_ = 0.f;
    float speed_ = 7.f;  // track units per second, until measured
    int nextDecisionFrame_ = 0;
    int lapseUntilFrame_ = 0;
    double closeAt_ = -1.0;  // real time at which the visible close button is tapped
};

}  // namespace app
