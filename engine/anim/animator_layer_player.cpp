/*
 * Runs a layer as two playbacks: current_, and previous_ while a cross-fade is under way. Advance
 * moves their times and turns the step into two windows, in seconds for clip events and in cycles
 * for exit times. Transitions and Play both change state through Enter, which raises changes_;
 * Advance, FireEvents and Enter compare that counter after calling out, because a handler or hook
 * may have changed the state meanwhile. SamplePose only reads the result and blends the two
 * playbacks.
 */
#include "engine/anim/animator_layer_player.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_rig.h"
#include "engine/core/errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorLayer& layer, int index)
    : layer_(&layer), index_(index), hooks_(layer.states.size()) {
    for (size_t s = 0; s < layer.states.size(); ++s)
        for (const auto& hook : layer.states[s].hooks)
            if (hook) hooks_[s].push_back(hook->Clone());
    // -1 marks a layer without states, which Advance and SamplePose skip. A default index still at
    // -1 falls back to state 0.
    current_.state = layer.states.empty() ? -1 : std::max(layer.defaultIndex, 0);
}

void AnimatorLayerPlayer::AddHook(int state, std::unique_ptr<AnimatorStateHook> hook) {
    hooks_[size_t(state)].push_back(std::move(hook));
}

void AnimatorLayerPlayer::Advance(float deltaTime, Animator& animator,
                                  AnimatorParameters& parameters) {
    if (current_.state < 0) return;
    // The default state is entered here rather than in the constructor, so its enter hooks get a
    // live animator. A Play before the first frame sets started_, and the default state is then
    // never entered.
    if (!started_) Enter(current_.state, 0.f, 0.f, animator, parameters);
    const unsigned changes = changes_;
    const Playback before = current_;
    const float duration = StateAt(current_.state).Duration();
    current_.time += deltaTime * Speed(current_, parameters);
    if (IsInTransition()) {
        previous_.time += deltaTime * Speed(previous_, parameters);
        // The fade counts elapsed time by size, so it also ends when a negative deltaTime plays
        // the states backwards. With a 0.25 s fade and 0.1 s frames it reaches 0.3 and ends on the
        // third.
        fadeElapsed_ += std::fabs(deltaTime);
        if (fadeElapsed_ >= fadeDuration_) previous_ = {};
    }
    // Cleared before the events run: a handler that enters another state sets the flag again, and
    // that must last until the new state's first frame.
    const bool fresh = freshEntry_;
    freshEntry_ = false;
    FireEvents({SampleTime(before, parameters), SampleTime(current_, parameters), fresh}, animator);
    // After a state change by an event handler, before and duration belong to the state that was
    // left, so the window would mean nothing for the new one.
    if (changes_ == changes && !IsInTransition())
        TryTransitions({before.time / duration, current_.time / duration, false}, animator,
                       parameters);
    CallHooks(HookCall::Update, animator, parameters);
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime, Animator& animator,
                               const AnimatorParameters& parameters) {
    Enter(state, normalizedTime, 0.f, animator, parameters);
}

void AnimatorLayerPlayer::Enter(int state, float normalizedTime, float fade, Animator& animator,
                                const AnimatorParameters& parameters) {
    // Exit hooks run while current_ is still the state being left. If one of them plays Run while
    // Idle is going to Walk, the inner Enter has already made Run current, and this call gives way
    // to it.
    const unsigned change = ++changes_;
    if (started_) {
        CallHooks(HookCall::Exit, animator, parameters);
        if (changes_ != change) return;
    }
    // Must precede the write to current_. previous_ is kept only for a positive fade, so
    // SamplePose never divides by a zero fadeDuration_.
    previous_ = started_ && fade > 0.f ? current_ : Playback{};
    started_ = true;
    fadeElapsed_ = 0.f;
    fadeDuration_ = fade;
    current_ = {state, normalizedTime * StateAt(state).Duration()};
    freshEntry_ = true;
    // Comes last, so a hook that enters yet another state finds this entry complete and nothing
    // here overwrites its change.
    CallHooks(HookCall::Enter, animator, parameters);
}

void AnimatorLayerPlayer::FireEvents(const PlaybackWindow& window, Animator& animator) {
    const AnimationClip* clip = StateAt(current_.state).clip.Get();
    if (!clip) return;
    const unsigned changes = changes_;
    // Period 0 makes an event pass once, at its own time. In a looping 2 s clip, an event at 0.5
    // is moved to 2.5 for a window from 2.4 to 2.6, and passes. A step spanning several loops
    // still sends it once.
    const float period = clip->loop ? clip->length : 0.f;
    for (const AnimationEvent& event : clip->events) {
        if (window.Passes(event.time, period)) animator.SendAnimationEvent(*clip, event);
        if (changes_ != changes) return;
    }
}

void AnimatorLayerPlayer::TryTransitions(const PlaybackWindow& normalized, Animator& animator,
                                         AnimatorParameters& parameters) {
    auto holds = [&](const AnimatorTransition& t) {
        // A transition without conditions holds at once; an unresolved parameter or target keeps
        // it from firing, so Fire and Enter get valid indices.
        for (const AnimatorCondition& c : t.conditions)
            if (c.parameterIndex < 0 || !c.Holds(parameters.Value(c.parameterIndex))) return false;
        return t.target >= 0;
    };
    // Any-state transitions hang on the parameters and the current state alone: while neither
    // changed since none held, none holds.
    if (parameters.Version() != quietVersion_ || current_.state != quietState_) {
        for (const AnimatorTransition& t : layer_->anyStateTransitions)
            if ((t.target != current_.state || t.canTransitionToSelf) && holds(t))
                return Fire(t, animator, parameters);
        // Reached only when no any-state transition fired. A later parameter write or another
        // current state makes the list be tried again.
        quietVersion_ = parameters.Version();
        quietState_ = current_.state;
    }
    for (const AnimatorTransition& t : StateAt(current_.state).transitions)
        if ((!t.hasExitTime || ExitTimeReached(t, normalized)) && holds(t))
            return Fire(t, animator, parameters);
}

bool AnimatorLayerPlayer::ExitTimeReached(const AnimatorTransition& transition,
                                          const PlaybackWindow& normalized) const {
    // A looping state at exit time 0.75 passes it between 1.7 and 1.8, at 1.75, and the conditions
    // must hold in that very frame. Otherwise the test stays true once the time is reached, so
    // conditions may come true later.
    if (StateAt(current_.state).Loops() && transition.exitTime < 1.f)
        return normalized.Passes(transition.exitTime, 1.f);
    return normalized.to >= transition.exitTime;
}

void AnimatorLayerPlayer::Fire(const AnimatorTransition& transition, Animator& animator,
                               AnimatorParameters& parameters) {
    // Triggers are consumed before Enter runs the hooks, so one that a hook sets again survives
    // for a later transition.
    for (const AnimatorCondition& c : transition.conditions) parameters.Consume(c.parameterIndex);
    Enter(transition.target, transition.offset, transition.duration, animator, parameters);
}

void AnimatorLayerPlayer::CallHooks(HookCall call, Animator& animator,
                                    const AnimatorParameters& parameters) {
    static constexpr const char* kCallNames[] = {"OnStateEnter", "OnStateUpdate", "OnStateExit"};
    // The state and its info are fixed for the whole call: if a hook changes the state, the
    // remaining hooks of this one still run with the info they belong to.
    const int state = current_.state;
    if (hooks_[size_t(state)].empty()) return;
    const AnimatorStateInfo info = Info(current_, parameters);
    // Hooks may attach further hooks while this runs: index, do not iterate.
    for (size_t i = 0; i < hooks_[size_t(state)].size(); ++i) {
        AnimatorStateHook& hook = *hooks_[size_t(state)][i];
        // The failure message is made only for a failure.
        auto fail = [&](std::string_view why) {
            LogFailure(&animator,
                       fmt::format("{} of {} in state '{}'", kCallNames[int(call)], hook.KindName(),
                                   info.name),
                       why);
        };
        try {
            switch (call) {
                case HookCall::Enter:
                    hook.OnStateEnter(animator, info, index_);
                    break;
                case HookCall::Update:
                    hook.OnStateUpdate(animator, info, index_);
                    break;
                case HookCall::Exit:
                    hook.OnStateExit(animator, info, index_);
                    break;
            }
        } catch (const std::exception& e) {
            fail(e.what());
        } catch (...) {
            fail("unknown failure");
        }
    }
}

float AnimatorLayerPlayer::Speed(const Playback& playback,
                                 const AnimatorParameters& parameters) const {
    const AnimatorState& state = StateAt(playback.state);
    float factor =
        state.speedParameterIndex >= 0 ? float(parameters.Value(state.speedParameterIndex)) : 1.f;
    return state.speed * factor;
}

// The offset shifts the pose and the events, but not the normalized time used for exit times and
// hooks. An offset of 0.25 in a 2 s cycle samples 0.5 s ahead.
float AnimatorLayerPlayer::SampleTime(const Playback& playback,
                                      const AnimatorParameters& parameters) const {
    const AnimatorState& state = StateAt(playback.state);
    float offset = state.cycleOffsetParameterIndex >= 0
                       ? float(parameters.Value(state.cycleOffsetParameterIndex))
                       : state.cycleOffset;
    return playback.time + offset * state.Duration();
}

AnimatorStateInfo AnimatorLayerPlayer::Info(const Playback& playback,
                                            const AnimatorParameters& parameters) const {
    const AnimatorState& state = StateAt(playback.state);
    return {state.name, playback.time / state.Duration(), state.Duration(),
            Speed(playback, parameters), state.Loops()};
}

AnimatorStateInfo AnimatorLayerPlayer::CurrentInfo(const AnimatorParameters& parameters) const {
    return current_.state >= 0 ? Info(current_, parameters) : AnimatorStateInfo{};
}

void AnimatorLayerPlayer::SamplePose(const AnimatorRig& rig, const AnimatorParameters& parameters,
                                     AnimationPose& out, AnimationPose& scratch) const {
    out.Clear(rig.JointCount());
    if (current_.state < 0) return;
    SampleState(current_, rig, parameters, out);
    if (!IsInTransition()) return;
    scratch.Clear(rig.JointCount());
    SampleState(previous_, rig, parameters, scratch);
    // The fraction is how far the fade has come: 0.05 s into 0.25 s gives 0.2.
    out.FadeFrom(scratch, fadeElapsed_ / fadeDuration_, rig.Rest());
}

void AnimatorLayerPlayer::SampleState(const Playback& playback, const AnimatorRig& rig,
                                      const AnimatorParameters& parameters,
                                      AnimationPose& pose) const {
    // A state without a clip leaves the pose as the caller cleared it.
    if (const AnimationClip* clip = StateAt(playback.state).clip.Get())
        clip->Sample(SampleTime(playback, parameters), rig.JointsOf(*clip), pose);
}

}  // namespace engine
