/*
 * Keeps three copies of one option in step: the toggle, GameManager::camaraInvertida and the
 * stored flag. start goes from store to toggle; activarIndicadores goes from toggle to the other
 * two.
 */
#include "game/frontend/opcionInvertireje.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/core/GameManager.h"

REFUGIO_COMPONENT(opcionInvertireje, t) {
    t.field("activo", &opcionInvertireje::activo);
    t.field("toggle", &opcionInvertireje::toggle);
    t.readsKey(opcionInvertireje::kLlave);
    t.writesKey(opcionInvertireje::kLlave);
    t.op("activarIndicadores", &opcionInvertireje::activarIndicadores);
}

void opcionInvertireje::start() {
    toggle = object().getComponent<engine::Toggle>();
    activo = runtime().store().getBool(kLlave, false);
    // As a click would: a change reaches activarIndicadores through the toggle's binding.
    if (toggle) toggle->setIsOn(activo);
}

// Reads the toggle and does not set it, so a change it answers cannot set off another.
void opcionInvertireje::activarIndicadores() {
    if (!toggle) return;
    activo = toggle->isOn;
    GameManager::camaraInvertida = activo;
    runtime().store().setBool(kLlave, activo);
}
