#pragma once
// Game code attached to one state of an animator graph. The controller holds the authored hooks
// of each state:
//   "hooks": [{"type": "StateMachineLoopChangeBhv", "fields": {"stateAfterLoop": "walk1"}}]
// and every animator plays with its own copies, so hook fields that change at run time belong to
// one character. Hooks can also be attached to one animator from code (Animator::AddStateHook).
//
// A state is entered when it becomes the layer's current state (at the start of the cross-fade
// into it), updated once per animation frame while it is current, with its normalized time, and
// exited when a transition, Play or a cross-fade away from it starts. A state fading out gets no
// further updates. A failing hook is logged with the animator's object and ends only that call.
//
// Hook types are data assets, so that the type registry can make them by name; the copies live
// as long as their animator's binding. A hook type derives from AnimatorStateHookOf<Self> (which
// copies it) and registers its fields:
//   IMMUNE_REGISTER(game::StateMachineLoopChangeBhv) {
//       type.Base<engine::AnimatorStateHook>().Field("stateAfterLoop", &...::stateAfterLoop);
//   }

#include "engine/anim/animator_state_info.h"
#include "engine/core/asset.h"
#include "engine/data/type_registry.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {

class Animator;

class AnimatorStateHook : public Asset {
  public:
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer);

    // A copy with this hook's fields, for one animator.
    virtual std::unique_ptr<AnimatorStateHook> Clone() const = 0;
};

// Hooks read as {"type": registered hook type, "fields": {...}}.
template <>
struct Codec<std::unique_ptr<AnimatorStateHook>> {
    static std::string TypeName();
    static void Read(const nlohmann::json& j, std::unique_ptr<AnimatorStateHook>& out,
                     LoadContext& ctx);
    static nlohmann::json Write(const std::unique_ptr<AnimatorStateHook>& hook);
};

}  // namespace engine
