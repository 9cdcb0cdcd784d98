#pragma once
// Base of a concrete state hook type: gives it the copy every animator plays with.

#include "engine/anim/animator_state_hook.h"

#include <memory>

namespace engine {

template <class Self>
class AnimatorStateHookOf : public AnimatorStateHook {
  public:
    std::unique_ptr<AnimatorStateHook> Clone() const final {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace engine
