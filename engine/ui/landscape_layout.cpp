/*
 * Swaps a RectTransform between two placements when the screen's aspect crosses fromAspect. Awake
 * saves the authored placement, and Apply then runs on enabling and on each late update. Awake has
 * to come first, or turning back to portrait would write an empty placement.
 */
#include "engine/ui/landscape_layout.h"

#include "engine/core/errors.h"
#include "engine/core/object.h"
#include "engine/data/codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

IMMUNE_REGISTER(engine::LandscapeLayout) {
    type.Field("anchorMin", &engine::LandscapeLayout::anchorMin)
        .Field("anchorMax", &engine::LandscapeLayout::anchorMax)
        .Field("pivot", &engine::LandscapeLayout::pivot)
        .Field("anchoredPosition", &engine::LandscapeLayout::anchoredPosition)
        .Field("fromAspect", &engine::LandscapeLayout::fromAspect);
}

namespace engine {

namespace {

RectTransform& RectOf(Component& c) {
    auto* rect = c.object().GetComponent<RectTransform>();
    if (!rect)
        throw MissingReferenceError("no RectTransform on '" + c.object().Path() + "' to lay out");
    return *rect;
}

}  // namespace

void LandscapeLayout::Awake() {
    portrait_ = Read(RectOf(*this));
}

void LandscapeLayout::Apply() {
    RectTransform& rect = RectOf(*this);
    const Canvas* canvas = rect.RootCanvas();
    // Leaves landscape_ untouched, so a later call can still make the switch.
    if (!canvas) return;
    const vec2 screen = canvas->ScreenSize();
    // A zero height counts as portrait and avoids the division. With fromAspect 1, 1920x1080 gives
    // about 1.78 and is landscape; 1080x1920 gives about 0.56 and is not.
    const bool landscape = screen.y > 0.f && screen.x / screen.y >= float(fromAspect);
    // Values are written only on a flip, so other changes to the rect last until the next one.
    if (landscape == landscape_) return;
    landscape_ = landscape;
    Write(rect, landscape ? Placement{anchorMin, anchorMax, pivot, anchoredPosition} : portrait_);
}

LandscapeLayout::Placement LandscapeLayout::Read(const RectTransform& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition};
}

void LandscapeLayout::Write(RectTransform& rect, const Placement& placement) {
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.anchoredPosition;
}

}  // namespace engine
