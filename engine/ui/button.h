#pragma once
// A button: a click raises onClick. The click comes from the input layer (pointer down and up
// on the button) or from a test; scene data can also bind a signal to the handler "Click".
// Buttons that do several things raise one signal whose bindings list them, in order.

#include "engine/data/type_registry.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    // Optional: a button without one only shows its states.
    AssetRef<Signal> onClick;

    // Ignored unless the button is interactable.
    void Click();
};

}  // namespace engine
