/*
 * Computes UI layout on demand by walking up the parents: Compute asks ParentLayout for the parent
 * rectangle, which calls Compute on the nearest element above, until a root canvas or the top of
 * the tree ends the recursion. Nothing is cached, so a change higher up shows in the next query.
 * The public queries turn the resulting Layout into canvas space or map screen points back into
 * it.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/object.h"
#include "engine/ui/canvas.h"

IMMUNE_REGISTER(engine::RectTransform) {
    type.Field("anchorMin", &engine::RectTransform::anchorMin)
        .Field("anchorMax", &engine::RectTransform::anchorMax)
        .Field("pivot", &engine::RectTransform::pivot)
        .Field("anchoredPosition", &engine::RectTransform::anchoredPosition)
        .Field("sizeDelta", &engine::RectTransform::sizeDelta);
}

namespace engine {

namespace {

Canvas* RootCanvasOn(const Object& o) {
    auto* c = o.GetComponent<Canvas>();
    return c && c->IsRoot() ? c : nullptr;
}

}  // namespace

RectTransform::Layout RectTransform::ParentLayout() const {
    for (const Object* p = object().Parent(); p; p = p->Parent()) {
        // The root canvas is tested before the RectTransform, so its rectangle is the whole screen
        // whatever its own anchors say. Objects with neither are skipped, and their scale with
        // them.
        if (Canvas* c = RootCanvasOn(*p)) return {Rect{vec2(0.f), c->Size()}};
        if (auto* r = p->GetComponent<RectTransform>()) return r->Compute();
    }
    return {};
}

RectTransform::Layout RectTransform::Compute() const {
    if (Canvas* c = RootCanvasOn(object())) return {Rect{vec2(0.f), c->Size()}};
    const Layout parent = ParentLayout();
    const vec2 boxMin = parent.local.min + anchorMin * parent.local.size;
    const vec2 boxMax = parent.local.min + anchorMax * parent.local.size;
    // With a parent 1000 wide and anchors at 0.25 and 0.75, the anchor box is 500 wide; a
    // sizeDelta of -20 gives 480.
    const vec2 size = boxMax - boxMin + sizeDelta;
    const vec2 pivotInParent = glm::mix(boxMin, boxMax, pivot) + anchoredPosition;
    // The origin uses the parent's scale only, so scaling an element leaves its pivot in place.
    return {Rect{-pivot * size, size}, parent.origin + parent.unitScale * pivotInParent,
            parent.unitScale * vec2(transform().LocalScale())};
}

Rect RectTransform::CanvasRect() const {
    const Layout l = Compute();
    Rect r{l.origin + l.unitScale * l.local.min, l.unitScale * l.local.size};
    // A mirroring scale flips the corners; a negative size stays negative, an empty rect.
    for (int i = 0; i < 2; ++i)
        if (l.unitScale[i] < 0.f) {
            // The corner moves before the sign changes: min 200 with size -100 becomes min 100
            // with size 100.
            r.min[i] += r.size[i];
            r.size[i] = -r.size[i];
        }
    return r;
}

vec2 RectTransform::ScreenPointToLocal(vec2 screenPixels) const {
    const Canvas* canvas = RootCanvas();
    const vec2 canvasPoint = canvas ? canvas->ScreenToCanvas(screenPixels) : screenPixels;
    const Layout l = Compute();
    // Inverts the mapping in CanvasRect, which is origin + unitScale * local.
    return (canvasPoint - l.origin) / l.unitScale;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* c = object().GetComponentInParent<Canvas>();
    return c ? &c->Root() : nullptr;
}

bool RectTransform::ContainsScreenPoint(vec2 screenPixels) const {
    const Canvas* canvas = RootCanvas();
    return CanvasRect().Contains(canvas ? canvas->ScreenToCanvas(screenPixels) : screenPixels);
}

}  // namespace engine
