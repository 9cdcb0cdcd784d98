#pragma once
// A reusable timed run on a host component: a start report, progress reports (every frame or
// every step seconds) with the elapsed time, a last progress report of exactly the duration, and an
// end report. Copies share one run, so a copy can stop what another started.

#include "engine/core/component.h"
#include "engine/core/routine.h"

#include <functional>
#include <memory>

namespace game {

class BetterRoutine {
  public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    BetterRoutine(engine::Component& behaviour, float delay = 1.f, float step = 0.f,
                  Callback startCallback = {}, ActionCallback actionCallback = {},
                  Callback endCallback = {});

    static BetterRoutine CreateRoutine(engine::Component& behaviour, float delay = 1.f,
                                       float step = 0.f, Callback startCallback = {},
                                       ActionCallback actionCallback = {},
                                       Callback endCallback = {});
    // A plain call after delay seconds.
    static BetterRoutine CreateRoutine(engine::Component& behaviour, float delay,
                                       Callback callback);

    // Every start begins a fresh run from an elapsed time of 0.
    void Start();
    // Halts the run without any report; IsRunning stays as it was.
    void Stop();
    // A running routine sees the new values at its next check; the mode (every frame or
    // stepped) stays what it was when the run started.
    void UpdateTiming(float delay, float step = 0.f);

    void SetStartCallback(Callback callback) { state_->startCallback = std::move(callback); }
    void SetActionCallback(ActionCallback callback) {
        state_->actionCallback = std::move(callback);
    }
    void SetEndCallback(Callback callback) { state_->endCallback = std::move(callback); }

    float Duration() const { return state_->delay; }
    bool IsRunning() const { return state_->running; }

  private:
    struct State {
        engine::RoutineHandle routine;
        bool running = false;
        engine::Component* behaviour = nullptr;
        float delay = 1.f;
        float time = 0.f;
        float step = 0.f;
        Callback startCallback;
        ActionCallback actionCallback;
        Callback endCallback;
    };

    // Takes the state by value: the run keeps it alive even if every BetterRoutine is gone.
    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace game
