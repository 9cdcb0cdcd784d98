#pragma once
// Turns the steps of a runner's upgrade rung during a race into an upgrade or a downgrade signal,
// for the sounds and haptics that go with them. The return to rung 0 when a level loads is not a
// step: changes are only announced between the start of gameplay and the next level load.

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class RungChangeSignals : public engine::Component {
  public:
    engine::AssetRef<engine::SharedInt> rung;
    engine::AssetRef<engine::Signal> onUpgrade;
    engine::AssetRef<engine::Signal> onDowngrade;

    void Awake() override;

    // Bound before the runner's own level-loaded handler: the reset that follows stays quiet.
    void OnLevelLoaded() { _racing = false; }
    void OnGameplayStart() { _racing = true; }

  private:
    void OnRungChanged(int newRung);

    int _last = 0;
    bool _racing = false;

    IMMUNE_REFLECT(RungChangeSignals);
};

}  // namespace game
