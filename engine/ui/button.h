#pragma once
// A push button: a press and a release over it run its bindings.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_binding.h"

namespace engine {

class Button : public Selectable {
  public:
    std::vector<UiBinding> onClick;

    // Runs the bindings, as a click would; nothing when the button is not interactable.
    void click();
    void pointerClick() override { click(); }
};

}  // namespace engine
