/*
 * Passes a click on a fuse to the controller together with the fuse's object, and hacerCambio on
 * to its Intercambiar; without a controller both do nothing.
 */
#include "game/arrangement/numero.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/arrangement/controladorSumador.h"

REFUGIO_COMPONENT(numero, t) {
    t.field("valor", &numero::valor);
    t.field("controlador", &numero::controlador);
    t.op("hacerCambio", &numero::hacerCambio);
}

void numero::onClick() {
    log("Si me tocaste");
    if (controlador) controlador->tocarFusible(object());
}

void numero::hacerCambio() {
    if (controlador) controlador->Intercambiar();
}
