#pragma once
// The common part of the widgets that react to the pointer: buttons, toggles and sliders.
// The UI service hands them the pointer; a widget takes it only through a raycast-target
// graphic on its object or below it.

#include "engine/core/component.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;

    // Its own flag, and every canvas group above allows interaction; enabled on an active
    // object.
    bool isInteractable() const;

    // Called by the UI service, only while interactable.
    virtual void pointerPress(Vec2 /*pixels*/) {}
    virtual void pointerDrag(Vec2 /*pixels*/) {}
    virtual void pointerClick() {}
};

}  // namespace engine
