#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace engine {

REFUGIO_COMPONENT(Slider, t) {
    t.base<Selectable>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.op("setValue", &Slider::setValue);
}

float Slider::limit(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
    v = limit(v);
    if (v == value) return;
    setValueWithoutNotify(v);
    invokeBindings(onValueChanged, *this, Arg{value});
}

void Slider::setValueWithoutNotify(float v) {
    value = limit(v);
    showValue();
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    return span == 0 ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::awake() {
    value = limit(value);
    showValue();
}

void Slider::setFromPointer(Vec2 pixels) {
    UiRect r = screenRectOf(object(), runtime().service<Input>().screenSize()).value_or(UiRect{});
    if (r.size.x <= 0) return;
    float f = std::clamp((pixels.x - r.min.x) / r.size.x, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * f);
}

void Slider::showValue() {
    float f = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = f;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = f;
}

}  // namespace engine
