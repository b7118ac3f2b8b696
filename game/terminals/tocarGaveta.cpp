/*
 * Passes its object's name to the terminal on a click, and does nothing without a terminal.
 */
#include "game/terminals/tocarGaveta.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(tocarGaveta, t) {
    t.field("manejador", &tocarGaveta::manejador);
}

void tocarGaveta::onClick() {
    if (manejador) manejador->agregarGaveta(object().name());
}
