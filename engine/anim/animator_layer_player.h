#pragma once
// The playback of one layer of one animator: its current state, the state fading out during a
// cross-fade, and the animator's own copies of the layer's state hooks.
//
// One frame: the first frame enters the default state; the states' times advance; events of the
// current clip that playback passed run; when no cross-fade is running, the first transition
// that holds fires (any-state transitions first, at most one per frame); the current state's
// hooks are updated. A cross-fade runs to its end: transitions wait, and so do their triggers.

#include "engine/anim/animation_pose.h"
#include "engine/anim/animator_layer.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/animator_state_info.h"
#include "engine/anim/playback_window.h"

#include <memory>
#include <vector>

namespace engine {

class Animator;
class AnimatorRig;

class AnimatorLayerPlayer {
  public:
    AnimatorLayerPlayer(const AnimatorLayer& layer, int index);

    const AnimatorLayer& Layer() const { return *layer_; }
    // The hook takes part from the next time its state is entered or updated.
    void AddHook(int state, std::unique_ptr<AnimatorStateHook> hook);

    void Advance(float deltaTime, Animator& animator, AnimatorParameters& parameters);
    // Cuts to state at normalizedTime.
    void Play(int state, float normalizedTime, Animator& animator,
              const AnimatorParameters& parameters);
    void SamplePose(const AnimatorRig& rig, const AnimatorParameters& parameters,
                    AnimationPose& out, AnimationPose& scratch) const;

    // The current state, or before the first frame the state the layer will start in.
    AnimatorStateInfo CurrentInfo(const AnimatorParameters& parameters) const;
    bool IsInTransition() const { return previous_.state >= 0; }

  private:
    struct Playback {
        int state = -1;
        float time = 0.f;  // seconds played, from the start of the first cycle
    };
    enum class HookCall { Enter, Update, Exit };

    const AnimatorState& StateAt(int index) const { return layer_->states[size_t(index)]; }
    float Speed(const Playback& playback, const AnimatorParameters& parameters) const;
    float SampleTime(const Playback& playback, const AnimatorParameters& parameters) const;
    AnimatorStateInfo Info(const Playback& playback, const AnimatorParameters& parameters) const;

    void Enter(int state, float normalizedTime, float fade, Animator& animator,
               const AnimatorParameters& parameters);
    void FireEvents(const PlaybackWindow& window, Animator& animator);
    void TryTransitions(const PlaybackWindow& normalized, Animator& animator,
                        AnimatorParameters& parameters);
    bool ExitTimeReached(const AnimatorTransition& transition,
                         const PlaybackWindow& normalized) const;
    void Fire(const AnimatorTransition& transition, Animator& animator,
              AnimatorParameters& parameters);
    void CallHooks(HookCall call, Animator& animator, const AnimatorParameters& parameters);
    void SampleState(const Playback& playback, const AnimatorRig& rig,
                     const AnimatorParameters& parameters, AnimationPose& pose) const;

    const AnimatorLayer* layer_;
    int index_;
    std::vector<std::vector<std::unique_ptr<AnimatorStateHook>>> hooks_;
    Playback current_;
    Playback previous_;
    float fadeElapsed_ = 0.f;
    float fadeDuration_ = 0.f;
    bool started_ = false;
    bool freshEntry_ = false;  // no frame has played the current state yet
    // Counts state changes, so that a change made by a hook or an event handler wins over the
    // one in progress.
    unsigned changes_ = 0;
    // The parameter version and state at which no any-state transition held.
    uint64_t quietVersion_ = ~uint64_t(0);
    int quietState_ = -1;
};

}  // namespace engine
