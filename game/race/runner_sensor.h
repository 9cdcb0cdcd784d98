#pragma once
// What the player's and the rivals' sensors share: the trigger contact read by tag. A "Health" or
// "Virus" pickup is announced and then taken; a pickup already taken counts for nothing until it
// is back, so one touched by two runners, or twice, in one step is counted once. "EndTrack" is
// announced at every entry.

#include "engine/core/component.h"

namespace game {

class RunnerSensor : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

  protected:
    virtual void RaiseCollectedHealth() = 0;
    virtual void RaiseCollectedVirus() = 0;
    virtual void RaiseReachedEndTrack() = 0;
};

}  // namespace game
