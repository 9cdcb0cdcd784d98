#pragma once
// Announces the win or the lose screen a fixed delay of game time after the race has ended. The
// screens themselves listen to the two signals.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"
#include "engine/vars/const_value.h"
#include "engine/vars/shared_value.h"
#include "engine/vars/signal.h"

namespace game {

class EndPanelBehaviour : public engine::Component {
  public:
    // Every call starts its own delay, and each one announces a screen.
    void ShowPanel();

  private:
    engine::Routine ActivateDelay();
    // The outcome at the end of the delay; an even draw when gameState is not wired.
    bool IsWin() const;

    // Kept with the scene for the screens' wiring; the decision does not read them.
    engine::Ref<engine::Object> winPanel;
    engine::Ref<engine::Object> losePanel;
    engine::AssetRef<engine::SharedBool> gameState;
    engine::AssetRef<engine::ConstFloat> delayToShowEndPanel;
    engine::AssetRef<engine::Signal> OnActivateWinScreen;
    engine::AssetRef<engine::Signal> OnActivateLoseScreen;

    IMMUNE_REFLECT(EndPanelBehaviour);
};

}  // namespace game
