/*
 * Collects animators as components come and go, and advances the active ones in the animation
 * phase. Other phases return at once.
 */
#include "engine/anim/animation_system.h"

#include "engine/anim/animator.h"
#include "engine/core/errors.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void AnimationSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Animation) return;
    // Read once, so every animator in this pass gets the same time step.
    const float deltaTime = world.time.deltaTime;
    // Hooks and events may create animators: index, do not iterate.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* animator = animators_[i];
        if (animator->IsActiveAndEnabled())
            Guarded(animator, "animation", [&] { animator->Advance(deltaTime); });
    }
}

void AnimationSystem::OnComponentAdded(Component& component) {
    if (auto* animator = dynamic_cast<Animator*>(&component)) animators_.push_back(animator);
}

void AnimationSystem::OnComponentRemoved(Component& component) {
    // Other component types cast to null, which is never stored, so nothing is erased for them.
    std::erase(animators_, dynamic_cast<Animator*>(&component));
}

}  // namespace engine
