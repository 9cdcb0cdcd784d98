#pragma once
// A UI element the pointer can press: its interactable switch, how it shows its state, and the
// pointer's press on it. The input layer hit-tests the element's RectTransform and calls
// PointerDown and PointerUp. Button and Slider build on this; their registrations take the
// shared fields from DescribeFields. (Selectable itself is not registered: a base described
// after a derived type would be reported missing while the registry fills at start-up.)

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/color_block.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_state.h"
#include "engine/ui/transition.h"
#include "engine/vars/signal.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // The image the transition acts on; when not set, the image on the same object.
    Ref<Image> targetGraphic;
    // Raised when the pointer goes down on the element and when it comes up again; optional.
    AssetRef<Signal> onPointerDown;
    AssetRef<Signal> onPointerUp;

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed_; }

    // Only an interactable element takes a press.
    void PointerDown();
    // Ends a press, even when the element stopped being interactable meanwhile.
    void PointerUp();

    void Awake() override;
    // A disabled element is never left pressed.
    void OnDisable() override { pressed_ = false; }

    // The registration of every selectable kind starts with these (needs ui_types.h).
    template <class T>
    static void DescribeFields(TypeBuilder<T>& type) {
        type.Field("interactable", &Selectable::interactable)
            .Field("transition", &Selectable::transition)
            .Field("colors", &Selectable::colors)
            .Field("spriteState", &Selectable::spriteState)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("onPointerDown", &Selectable::onPointerDown)
            .Field("onPointerUp", &Selectable::onPointerUp);
    }

  private:
    bool pressed_ = false;
};

}  // namespace engine
