#pragma once
// A horizontal slider between minValue and maxValue. Pressing it puts the value where the
// pointer is, dragging moves it. Its bindings hear the new value whenever it changes through
// setValue (or the pointer), never when it is set to what it already is.

#include <vector>

#include "engine/core/tracked.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_binding.h"

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;                // the scene's starting value; change it with setValue
    bool wholeNumbers = false;      // values are rounded to whole numbers
    Ref<RectTransform> fillRect;    // stretched from the left edge to the value
    Ref<RectTransform> handleRect;  // stands at the value
    std::vector<UiBinding> onValueChanged;

    // Both keep the value within minValue..maxValue.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;

    void pointerPress(Vec2 pixels) override { setFromPointer(pixels); }
    void pointerDrag(Vec2 pixels) override { setFromPointer(pixels); }
    void awake() override;

  private:
    float limit(float v) const;
    void setFromPointer(Vec2 pixels);
    void showValue();
};

}  // namespace engine
