#pragma once
// Sets one float property of a renderer's own material, at once or by tween. The tween starts
// from the property's current value; running tweens are not stopped first.

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/tween/ease.h"
#include "engine/vars/signal.h"

#include <string>

namespace game {

class MaterialFloatPropertySetter : public engine::Component {
  public:
    std::string propertyName;
    // Seconds.
    float duration = 1.f;
    engine::Ease ease = engine::Ease::Unset;

    // Ignored without a renderer.
    void SetFloat(float value);
    // Needs a renderer.
    void SetFloatTween(float toValue);

  private:
    engine::Ref<engine::Renderer> renderer;
    // Raised when a tween completes.
    engine::AssetRef<engine::Signal> onComplete;

    IMMUNE_REFLECT(MaterialFloatPropertySetter);
};

}  // namespace game
