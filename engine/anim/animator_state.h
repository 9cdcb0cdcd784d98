#pragma once
// A node of a layer's graph: the clip it plays (none for an empty state, which lasts 1 s per
// cycle), how fast, where in the cycle, the transitions out of it and its hooks.
//   {"name": "Walk0", "clip": "Walk", "speed": 1.2, "cycleOffsetParameter": "Offset",
//    "transitions": [...], "hooks": [...]}

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_state_hook.h"
#include "engine/anim/animator_transition.h"
#include "engine/core/asset.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    AssetRef<AnimationClip> clip;
    float speed = 1.f;
    std::string speedParameter;  // a float parameter multiplying speed, when named
    // Fraction of a cycle added to the sampled time; a float parameter, when named, replaces it.
    float cycleOffset = 0.f;
    std::string cycleOffsetParameter;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::unique_ptr<AnimatorStateHook>> hooks;  // copied for every animator

    int speedParameterIndex = -1;  // resolved when the graph is linked
    int cycleOffsetParameterIndex = -1;

    // Seconds of one cycle: the clip's length, or 1 without a clip of some length.
    float Duration() const;
    bool Loops() const { return clip && clip->loop; }
};

}  // namespace engine
