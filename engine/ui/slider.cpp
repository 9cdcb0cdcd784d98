/*
 * Keeps the slider's value, its fill image and the shared float in step. Drag turns a screen point
 * into a fraction of the width, SetNormalizedValue turns that into a value, and SetValue limits
 * it, stores it, updates the fill and notifies. OnValidate takes the quiet route and writes
 * nothing to onValueChanged.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/data/codec.h"
#include "engine/ui/ui_types.h"

#include <algorithm>
#include <cmath>

IMMUNE_REGISTER(engine::Slider) {
    engine::Selectable::DescribeFields(type);
    type.Field("minValue", &engine::Slider::minValue)
        .Field("maxValue", &engine::Slider::maxValue)
        .Field("wholeNumbers", &engine::Slider::wholeNumbers)
        .Field("value", &engine::Slider::value_)
        .Field("onValueChanged", &engine::Slider::onValueChanged)
        .Field("fillImage", &engine::Slider::fillImage);
}

namespace engine {

float Slider::Clamped(float v) const {
    v = std::clamp(v, Low(), High());
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamped(v);
    // An unchanged value stops here, so a listener that sets the same value again causes no
    // endless loop.
    if (v == value_) return;
    value_ = v;
    ShowFill();
    if (onValueChanged) onValueChanged->SetValue(value_);
}

void Slider::ShowFill() {
    if (Image* fill = fillImage.Get()) fill->fillAmount = NormalizedValue();
}

void Slider::Drag(vec2 screenPixels) {
    const auto* rect = object().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect area = rect->CanvasRect();
    const Canvas* canvas = rect->RootCanvas();
    const float x = canvas ? canvas->ScreenToCanvas(screenPixels).x : screenPixels.x;
    // With the left edge at 100 and a width of 200, x = 150 gives 0.25; on a range of 0 to 10 that
    // is 2.5, or 3 with whole numbers. A zero or negative width leaves the value alone.
    if (area.size.x > 0.f) SetNormalizedValue((x - area.min.x) / area.size.x);
}

float Slider::NormalizedValue() const {
    return High() > Low() ? (value_ - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
    // Clamping the fraction holds the value at an end while the finger is beyond it.
    SetValue(glm::mix(minValue, maxValue, Clamp01(t)));
}

void Slider::OnValidate() {
    // Clamping against the ordered bounds keeps an inverted range well defined until it is fixed.
    if (minValue > maxValue)
        LogError("{}: minValue {} is above maxValue {}", DescribeCall(this, "Slider range"),
                 minValue, maxValue);
    SetValueWithoutNotify(value_);
    // SetValueWithoutNotify leaves the fill image untouched, so it is refreshed here.
    ShowFill();
}

}  // namespace engine
