/*
 * Turns the pointer's state into calls on one Selectable during the Input phase. A press picks the
 * target and keeps it in pressed_, holding drags it if it is a slider, and a release ends the
 * press. Checking in that order lets a press and release in the same frame both take effect.
 */
#include "engine/ui/ui_pointer_system.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

bool Contains(const Selectable& s, vec2 point) {
    const auto* rect = s.object().GetComponent<RectTransform>();
    return rect && rect->ContainsScreenPoint(point);
}

// The last hit in traversal order wins. Elements that are not interactable are passed over, so one
// beneath can take the press.
Selectable* TopmostAt(World& world, vec2 point) {
    Selectable* top = nullptr;
    for (int i = 0; i < world.RootCount(); ++i)
        for (Selectable* s : world.GetRoot(i).GetComponentsInChildren<Selectable>())
            if (s->IsInteractable() && Contains(*s, point)) top = s;
    return top;
}

}  // namespace

void UiPointerSystem::Run(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    const PointerState& pointer = world.input().Pointer();
    if (pointer.pressed) {
        pressed_ = Ref<Selectable>(TopmostAt(world, pointer.position));
        if (Selectable* s = pressed_.Get()) Guarded(s, "PointerDown", [&] { s->PointerDown(); });
    }
    if (pointer.held)
        if (auto* slider = dynamic_cast<Slider*>(pressed_.Get()))
            Guarded(slider, "Drag", [&] { slider->Drag(pointer.position); });
    if (pointer.released) {
        Selectable* s = pressed_.Get();
        // Forgotten before the handlers run, so the next frame starts without a target.
        pressed_.Reset();
        if (!s) return;
        Guarded(s, "PointerUp", [&] { s->PointerUp(); });
        // A pointer that slid off the button still gets PointerUp but no Click.
        if (auto* button = dynamic_cast<Button*>(s); button && Contains(*button, pointer.position))
            Guarded(button, "Click", [&] { button->Click(); });
    }
}

}  // namespace engine
