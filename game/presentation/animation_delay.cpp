/*
 * Runs once at start: writes one random value to the animator, then destroys the component and not
 * its object; without an animator it throws before either step.
 */
#include "game/presentation/animation_delay.h"

#include "engine/anim/animator.h"
#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/codec.h"

namespace game {

void AnimationDelay::Start() {
    auto* animator = object().GetComponent<engine::Animator>();
    if (!animator) throw engine::MissingReferenceError("no Animator on this object");
    animator->SetFloat("Offset", world().random().Value());
    world().Destroy(*this);
}

}  // namespace game

IMMUNE_REGISTER(game::AnimationDelay) {}
