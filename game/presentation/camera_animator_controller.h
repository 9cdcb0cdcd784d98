#pragma once
// Asks the camera's animation graph for a shot by trigger: "Intro", "Track" or "End". The graph
// (scene data) turns them into shots, through a StateDrivenCamera, say. Starts on "Track".

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"

namespace game {

class CameraAnimatorController : public engine::Component {
  public:
    void Start() override;

    void GoToIntro();
    void GoToTrack();
    void GoToEnd();

  private:
    void Set(const char* trigger);

    // The animator on this object, taken before the first frame.
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game
