#pragma once
// Places a UI element elsewhere on a screen wider than tall: an end card beside the runner
// rather than over it, the heads-up display in a corner clear of the road. The element's own
// RectTransform values are its portrait placement, these fields its landscape one; the size
// stays. It follows the screen as it turns or is resized.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/data/limited.h"
#include "engine/data/positive.h"
#include "engine/data/type_registry.h"

namespace engine {

class RectTransform;

class LandscapeLayout : public Component {
  public:
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0.f};
    // Width over height from which the screen counts as landscape (square screens do).
    Limited<float, Positive> fromAspect = 1.f;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

    bool InLandscape() const { return landscape_; }

  private:
    struct Placement {
        vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    void Apply();
    static Placement Read(const RectTransform& rect);
    static void Write(RectTransform& rect, const Placement& placement);

    Placement portrait_{};
    bool landscape_ = false;
};

}  // namespace engine
