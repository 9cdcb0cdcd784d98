#pragma once
// The layout of a UI element inside its parent's rectangle, in canvas units:
// - anchorMin / anchorMax: corners of the anchor box, as fractions of the parent rectangle;
// - sizeDelta: the element's size minus the anchor box's size (its size, when the anchors meet);
// - pivot: the point of the element, as a fraction of its size, that anchoredPosition places;
// - anchoredPosition: the pivot's offset from the anchor box's matching point.
// The parent rectangle is that of the nearest object above with a RectTransform, or the screen
// for a root canvas. The object's local scale (x, y) scales the element about its pivot; its
// position and rotation play no part in the layout.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/type_registry.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0.f};
    vec2 sizeDelta{100.f};

    // Relative to the pivot, in the element's own units (before any scale).
    Rect LocalRect() const { return Compute().local; }
    // In canvas units from the lower-left corner of the root canvas. Outside any canvas the
    // parent rectangle is empty and sits at the origin.
    Rect CanvasRect() const;
    // The root canvas above this element, or null.
    Canvas* RootCanvas() const;
    // Whether a screen point (pixels from the bottom left, as input reports them) is inside.
    bool ContainsScreenPoint(vec2 screenPixels) const;
    // A screen point in this element's own units, relative to its pivot (as LocalRect).
    vec2 ScreenPointToLocal(vec2 screenPixels) const;

  private:
    struct Layout {
        Rect local;           // relative to the pivot, own units
        vec2 origin{0.f};     // the pivot, in canvas units
        vec2 unitScale{1.f};  // canvas units per own unit
    };
    Layout Compute() const;
    Layout ParentLayout() const;
};

}  // namespace engine
