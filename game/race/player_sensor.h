#pragma once
// The player's trigger volume: pickups and the finish become the player's shared signals.

#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"
#include "game/race/runner_sensor.h"

namespace game {

class PlayerSensor : public RunnerSensor {
  public:
    engine::AssetRef<engine::Signal> CollectedHealth;
    engine::AssetRef<engine::Signal> CollectedVirus;
    engine::AssetRef<engine::Signal> ReachedEndTrack;

  protected:
    void RaiseCollectedHealth() override { CollectedHealth->Raise(); }
    void RaiseCollectedVirus() override { CollectedVirus->Raise(); }
    void RaiseReachedEndTrack() override { ReachedEndTrack->Raise(); }

  private:
    IMMUNE_REFLECT(PlayerSensor);
};

}  // namespace game
