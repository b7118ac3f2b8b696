/*
 * Exposes the button's bindings and click operation to scene data, and runs those bindings only
 * while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

REFUGIO_COMPONENT(Button, t) {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
    t.op("click", &Button::click);
}

void Button::click() {
    if (isInteractable()) invokeBindings(onClick, *this, Arg{});
}

}  // namespace engine
