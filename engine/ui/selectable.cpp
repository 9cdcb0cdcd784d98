/*
 * Pairs presses with releases through pressed_: a second PointerDown during a press, or a
 * PointerUp without one, raises nothing.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = object().GetComponent<Image>();
}

void Selectable::PointerDown() {
    if (!IsInteractable() || pressed_) return;
    // Set before the signal, so listeners already see the press.
    pressed_ = true;
    if (onPointerDown) onPointerDown->Raise();
}

void Selectable::PointerUp() {
    if (!pressed_) return;
    pressed_ = false;
    if (onPointerUp) onPointerUp->Raise();
}

}  // namespace engine
