/*
 * Flips and shows the switch: the state is stored and the check mark updated before the bindings
 * run, so a binding that reads the toggle finds the new state.
 */
#include "engine/ui/toggle.h"

namespace engine {

REFUGIO_COMPONENT(Toggle, t) {
    t.base<Selectable>();
    t.field("isOn", &Toggle::isOn);
    t.field("graphic", &Toggle::graphic);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.op("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) return;
    setIsOnWithoutNotify(on);
    invokeBindings(onValueChanged, *this, Arg{on});
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
}

}  // namespace engine
