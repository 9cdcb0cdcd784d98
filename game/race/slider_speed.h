#pragma once
// A tuning panel: two sliders drive the forward (player and rivals) and sideways speeds.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vars/shared_value.h"

namespace game {

class sliderSpeed : public engine::Component {
  public:
    engine::Ref<engine::Text> forwardSpeedText;
    engine::Ref<engine::Text> horizontalSpeedText;
    engine::Ref<engine::Slider> forwardSpeedSlider;
    engine::Ref<engine::Slider> horizontalSpeedSlider;
    engine::AssetRef<engine::SharedFloat> speed;
    engine::AssetRef<engine::SharedFloat> enemy;
    engine::AssetRef<engine::SharedFloat> horizontalSpeed;

    void Update() override;
};

}  // namespace game
