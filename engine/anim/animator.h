#pragma once
// Plays an AnimatorController on this object: keeps the parameter values, advances every layer
// by game time each frame (see AnimationSystem) and poses the joints the clips name below this
// object. Binding to the controller happens on first use; a controller assigned later takes over
// at the next animation frame and starts over (default parameter values and states, fresh hook
// copies, hooks attached from code dropped).
//
// Triggers stay set until a transition that tests them fires or they are reset. Names that the
// controller lacks, or of the wrong kind, are warned about once per animator and ignored. The
// state of an animator survives disabling it; while the game is paused nothing moves or fires.

#include "engine/anim/animation_pose.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_layer_player.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/animator_rig.h"
#include "engine/anim/animator_state_info.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
  public:
    AssetRef<AnimatorController> controller;
    float speed = 1.f;  // multiplies game time for every layer

    // Cuts to the state in the first layer that has it, from its start.
    void Play(const std::string& state);
    void Play(const std::string& state, int layer, float normalizedTime = 0.f);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    // Also tells whether a trigger is set.
    bool GetBool(const std::string& name);

    int LayerCount();
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0);
    std::string_view CurrentStateName(int layer = 0) { return GetCurrentStateInfo(layer).name; }
    float NormalizedTime(int layer = 0) { return GetCurrentStateInfo(layer).normalizedTime; }
    bool IsInTransition(int layer = 0);

    // Attaches a hook to a state of this animator only (see AnimatorStateHook).
    void AddStateHook(const std::string& state, std::unique_ptr<AnimatorStateHook> hook,
                      int layer = 0);

    // One animation frame of deltaTime seconds of game time; called by AnimationSystem.
    void Advance(float deltaTime);

  private:
    friend class AnimatorLayerPlayer;

    // Binds to the controller when nothing is bound yet; false without one.
    bool Ready(std::string_view what);
    void Rebind();
    AnimatorLayerPlayer* LayerAt(int layer, std::string_view what);
    int ParameterIndex(const std::string& name, std::initializer_list<AnimatorParameterType> kinds,
                       std::string_view what);
    void WriteParameter(const std::string& name, AnimatorParameterType kind, double value,
                        std::string_view what);
    void ApplyPose();
    // Runs the event's handler on the enabled components of this object.
    void SendAnimationEvent(const AnimationClip& clip, const AnimationEvent& event);
    void Warn(std::string_view what, const std::string& message);
    void WarnOnce(std::string_view what, const std::string& message);

    AnimatorController* bound_ = nullptr;
    AnimatorParameters parameters_;
    std::vector<AnimatorLayerPlayer> layers_;
    AnimatorRig rig_;
    AnimationPose pose_;
    AnimationPose layerPose_;
    AnimationPose scratch_;
    std::set<std::string, std::less<>> warned_;

    IMMUNE_REFLECT(Animator);
};

}  // namespace engine
