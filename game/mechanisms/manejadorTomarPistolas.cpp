/*
 * Forwards the "accion" operation to the linked manejador as cerrarPuerta(), and does nothing
 * without a link.
 */
#include "game/mechanisms/manejadorTomarPistolas.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorTomarPistolas, t) {
    t.field("manejador", &manejadorTomarPistolas::manejador);
    t.op("accion", &manejadorTomarPistolas::accion);
}

void manejadorTomarPistolas::accion() {
    if (manejador) manejador->cerrarPuerta();
}
