#pragma once
// A slider: a value between minValue and maxValue, optionally whole numbers only. Every change
// is written into onValueChanged, a shared float whose own listeners then run, so other
// components can both read the value and react to it.

#include "engine/core/lifetime.h"
#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/vars/shared_value.h"

#include <algorithm>

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    // Optional.
    AssetRef<SharedFloat> onValueChanged;
    // Optional: an image filled to the value (a bar that shows it).
    Ref<Image> fillImage;

    float Value() const { return value_; }
    // Clamped to the range, then rounded for whole numbers; writes onValueChanged on a change.
    void SetValue(float v);
    // The same without writing onValueChanged (for showing a value that came from elsewhere).
    void SetValueWithoutNotify(float v) { value_ = Clamped(v); }
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    // A finger held on the slider sets the value from where it is across the slider.
    void Drag(vec2 screenPixels);

    // Brings an authored value into the range; an inverted range is reported.
    void OnValidate() override;

  private:
    float Low() const { return std::min(minValue, maxValue); }
    float High() const { return std::max(minValue, maxValue); }
    float Clamped(float v) const;
    void ShowFill();

    float value_ = 0.f;
    IMMUNE_REFLECT(Slider);
};

}  // namespace engine
