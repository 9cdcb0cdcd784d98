#pragma once
// Pops a UI image whenever its picture changes (the place badge on a change of place): it jumps
// up in size and settles back with a small overshoot. Looks once per frame, before the frame's
// late updates, so a picture set late in one frame pops at the start of the next.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"

#include <string>

namespace game {

class SpritePop : public engine::Component {
  public:
    // The peak size, as a multiple of the element's own, and the time back to it.
    float scale = 1.35f;
    float duration = 0.3f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Image* _image = nullptr;
    std::string _shown;
    engine::vec3 _restScale{1.f};
    engine::TweenHandle _pop;

    IMMUNE_REFLECT(SpritePop);
};

}  // namespace game
