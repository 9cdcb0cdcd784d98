#pragma once
// Advances every active, enabled animator once per frame by game time, after tweens and before
// the LateUpdate hooks (FramePhase::Animation). Add it to a world before objects with animators
// are created: it learns of them as they are added.

#include "engine/core/system.h"

#include <vector>

namespace engine {

class Animator;

class AnimationSystem : public System {
  public:
    void Run(FramePhase phase, World& world) override;
    void OnComponentAdded(Component& component) override;
    void OnComponentRemoved(Component& component) override;

  private:
    std::vector<Animator*> animators_;
};

}  // namespace engine
