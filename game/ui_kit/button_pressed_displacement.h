#pragma once
// Presses a button's caption in while the button is held: the caption moves down (and sideways,
// when asked) and comes back to where it was when the press ends.

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ButtonPressedDisplacement : public engine::Component {
  public:
    // Canvas units; positive x is right, positive y is down.
    int offsetX = 0;
    int offsetY = 4;
    engine::Ref<engine::RectTransform> textRect;

    void Start() override;

    // Both act only while the button is interactable.
    void Down();
    void Up();

  private:
    bool Interactable() const;

    engine::vec3 pos{0.f};
    engine::Ref<engine::Button> button;

    IMMUNE_REFLECT(ButtonPressedDisplacement);
};

}  // namespace game
