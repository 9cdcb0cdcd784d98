#pragma once
// Raises its callback once, a set time after each StartTimer. Only the last timer can be cancelled.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/data/type_registry.h"
#include "engine/vars/signal.h"

namespace game {

class TimerHelper : public engine::Component {
  public:
    float duration = 0.f;
    // Real time runs on while the game is paused.
    bool isRealtime = false;
    engine::AssetRef<engine::Signal> callback;

    void StartTimer();
    void CancelTimer();
    void OnDestroy() override { CancelTimer(); }

  private:
    engine::Routine Wait();

    engine::RoutineHandle timerRoutine;
};

}  // namespace game
