#pragma once
// A rival's trigger volume: pickups become this rival's own signals; the finish is announced to
// this rival first and then to everyone through the shared signal, once a level (the rival's
// EnemyMovement keeps when it finished).

#include "engine/data/type_registry.h"
#include "engine/vars/local.h"
#include "engine/vars/signal.h"
#include "game/race/runner_sensor.h"

namespace game {

class EnemySensor : public RunnerSensor {
  public:
    engine::LocalSignal collectedHealth;
    engine::LocalSignal collectedVirus;
    engine::LocalSignal enemyReachedEndTrackInstancer;
    engine::AssetRef<engine::Signal> enemyReachedEndTrack;

  protected:
    void RaiseCollectedHealth() override { collectedHealth->Raise(); }
    void RaiseCollectedVirus() override { collectedVirus->Raise(); }
    void RaiseReachedEndTrack() override;

  private:
    IMMUNE_REFLECT(EnemySensor);
};

}  // namespace game
