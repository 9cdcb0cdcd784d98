/*
 * Registers Button with its click handler and raises onClick when a click arrives while the button
 * is interactable.
 */
#include "engine/ui/button.h"

#include "engine/data/codec.h"
#include "engine/ui/ui_types.h"

IMMUNE_REGISTER(engine::Button) {
    engine::Selectable::DescribeFields(type);
    type.Field("onClick", &engine::Button::onClick)
        .Handler("Click", &engine::Button::Click)
        .Raises({"onClick"});
}

namespace engine {

void Button::Click() {
    // With onClick unset, a click does nothing.
    if (IsInteractable() && onClick) onClick->Raise();
}

}  // namespace engine
