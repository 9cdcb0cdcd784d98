/*
 * Runs a timed sequence of callbacks as a coroutine on a host component. The object is a thin
 * handle: timing, callbacks and progress live in a shared State that the coroutine and the copies
 * of the handle point to. That is why UpdateTiming and the callback setters reach a run already in
 * progress.
 */
#include "game/utility/better_routine.h"

#include "engine/core/world.h"

namespace game {

BetterRoutine::BetterRoutine(engine::Component& behaviour, float delay, float step,
                             Callback startCallback, ActionCallback actionCallback,
                             Callback endCallback)
    : state_(std::make_shared<State>()) {
    // The host is held by a bare pointer, so it must still exist when Start or Stop is called.
    state_->behaviour = &behaviour;
    state_->delay = delay;
    state_->step = step;
    state_->startCallback = std::move(startCallback);
    state_->actionCallback = std::move(actionCallback);
    state_->endCallback = std::move(endCallback);
}

BetterRoutine BetterRoutine::CreateRoutine(engine::Component& behaviour, float delay, float step,
                                           Callback startCallback, ActionCallback actionCallback,
                                           Callback endCallback) {
    BetterRoutine routine(behaviour, delay, step, std::move(startCallback),
                          std::move(actionCallback), std::move(endCallback));
    routine.Start();
    return routine;
}

BetterRoutine BetterRoutine::CreateRoutine(engine::Component& behaviour, float delay,
                                           Callback callback) {
    // Passes only an end callback; the run still goes frame by frame but reports no progress.
    return CreateRoutine(behaviour, delay, 0.f, {}, {}, std::move(callback));
}

void BetterRoutine::Start() {
    state_->routine = state_->behaviour->StartRoutine(Run(state_));
}

void BetterRoutine::Stop() {
    state_->behaviour->StopRoutine(state_->routine);
}

void BetterRoutine::UpdateTiming(float delay, float step) {
    state_->delay = delay;
    state_->step = step;
}

engine::Routine BetterRoutine::Run(std::shared_ptr<State> state) {
    state->running = true;
    state->time = 0.f;
    if (state->startCallback) state->startCallback();
    // Fixed once per run, so a later change of step alters the interval but not the mode.
    const bool everyFrame = state->step <= 0.f;
    float sinceReport = 0.f;
    // A reference, so each pass after the wait reads the current deltaTime.
    const engine::Time& clock = state->behaviour->world().time;
    // Equal times pass the check, so the run lasts until the elapsed time exceeds the delay.
    while (state->time <= state->delay) {
        co_await engine::NextFrame{};
        state->time += clock.deltaTime;
        if (everyFrame) {
            if (state->actionCallback) state->actionCallback(state->time);
            continue;
        }
        sinceReport += clock.deltaTime;
        if (sinceReport >= state->step) {
            // The excess is dropped: a step of 0.5 with frames of 0.3 reports at about 0.6 and 1.2
            // seconds.
            sinceReport = 0.f;
            if (state->actionCallback) state->actionCallback(state->time);
        }
    }
    // Gives the exact delay, so a progress bar ends on its full value even if the last frame went
    // past it.
    if (state->actionCallback) state->actionCallback(state->delay);
    if (state->endCallback) state->endCallback();
    // Cleared last, so IsRunning is still true inside the end callback.
    state->running = false;
}

}  // namespace game
