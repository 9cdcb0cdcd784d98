#pragma once
// A game that loses the player's attention (the window loses focus or is minimised, the page is
// hidden) pauses, and comes back paused with the pause panel open: on the frame the focus goes,
// it raises onFocusLost, which the scene binds to the pause button's handler. Nothing happens
// while the panel is already open, or while no level is in play (before the race starts, after
// it ended).

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class FocusLossPauseBehaviour : public engine::Component {
  public:
    engine::AssetRef<engine::SharedBool> isOpen;
    engine::AssetRef<engine::Signal> onFocusLost;

    void Update() override;
    void OnGameplayStart();
    void OnLevelEnded();

  private:
    bool _inPlay = false;

    IMMUNE_REFLECT(FocusLossPauseBehaviour);
};

}  // namespace game
