/*
 * Keeps the slider's value in range and its fill and handle in step with it. Scene data, the
 * setValue operation and the pointer all pass through the same limiting, but only setValue runs
 * the bindings, and the pointer goes through it. The visuals move by anchors, so they follow the
 * track when it is resized.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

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
    // Clamped after rounding, so rounding cannot push the value out of range.
    return std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
    v = limit(v);
    // Compared after limiting: pushing a slider already at its maximum further up stays silent.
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
    // Reversed bounds work as well: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return span == 0 ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::awake() {
    value = limit(value);
    showValue();
}

void Slider::setFromPointer(Vec2 pixels) {
    // Across the track: on the screen in pixels, on a world canvas where the pointer's ray
    // meets the canvas, in canvas units.
    float at = 0, lo = 0, width = 0;
    if (auto r = screenRectOf(object(), runtime().service<Input>().screenSize())) {
        at = pixels.x, lo = r->min.x, width = r->size.x;
    } else if (auto w = worldRectOf(object())) {
        auto p = runtime().service<Ui>().canvasPointAt(*w->canvas, pixels);
        // The pointer's ray misses the canvas plane, so the value stays as it was.
        if (!p) return;
        at = p->x, lo = w->min.x, width = w->max.x - w->min.x;
    }
    // Also ends the call outside any canvas, where the width is still 0.
    if (!(width > 0)) return;
    float f = std::clamp((at - lo) / width, 0.0f, 1.0f);
    // On a track from 100 to 300, a pointer at 150 gives 0.25, which is 2.5 in a 0 to 10 range.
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
