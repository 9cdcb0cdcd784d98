/*
 * Runs each timer as a routine that waits on the chosen clock and then raises the signal. Starting
 * again overwrites the handle without stopping the earlier wait.
 */
#include "game/utility/timer_helper.h"

#include "engine/data/codec.h"

IMMUNE_REGISTER(game::TimerHelper) {
    type.Field("duration", &game::TimerHelper::duration)
        .Field("isRealtime", &game::TimerHelper::isRealtime)
        .Field("callback", &game::TimerHelper::callback)
        .Handler("StartTimer", &game::TimerHelper::StartTimer)
        .Handler("CancelTimer", &game::TimerHelper::CancelTimer);
}

namespace game {

void TimerHelper::StartTimer() {
    timerRoutine = StartRoutine(Wait());
}

void TimerHelper::CancelTimer() {
    if (timerRoutine) StopRoutine(timerRoutine);
}

engine::Routine TimerHelper::Wait() {
    if (isRealtime)
        co_await engine::WaitSecondsRealtime{duration};
    else
        co_await engine::WaitSeconds{duration};
    // Read after the wait, so a callback assigned meanwhile is the one raised.
    if (callback) callback->Raise();
}

}  // namespace game
