#pragma once
// A bot that plays through the pointer, as a player's finger would: it drags toward "Health" and
// away from "Virus" pickups ahead of the runner, and taps the button that closes the end screen.
// Add it before the input system so its events land in the frame it decides them.

#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/core/system.h"

#include <cstdint>
#include <random>
#include <string>

namespace engine {
class Object;
class Button;
}  // namespace engine

namespace app {

class AutoplayBot : public engine::System {
  public:
    // skill 0 never steers, 1 plays well. closeSignal names the signal of the end screen's button.
    AutoplayBot(float skill, uint32_t seed, std::string closeSignal = "OnHideEndGamePanel");

    void Run(engine::FramePhase phase, engine::World& world) override;

  private:
    void Steer(engine::World& world, engine::Object& player, int frame);
    float ChooseLane(engine::World& world, engine::Object& player, float current);
    bool CloseEndScreen(engine::World& world, int frame);
    engine::Button* VisibleCloseButton(engine::World& world) const;
    void Press(int frame, float x);
    void MoveTo(int frame, float x);
    void Release(int frame);

    float skill_;
    std::mt19937 random_;
    std::string closeSignal_;
    bool held_ = false;
    float pointerX_ = 0.f;
    float targetLane_ = 0.f;
    int nextDecisionFrame_ = 0;
    int lapseUntilFrame_ = 0;
    double closeAt_ = -1.0;  // real time at which the visible close button is tapped
};

}  // namespace app
