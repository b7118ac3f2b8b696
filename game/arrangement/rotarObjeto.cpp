/*
 * Hands a figure's check on to the cats' handler; without a manejador nothing is checked.
 */
#include "game/arrangement/rotarObjeto.h"

#include "engine/core/codecs.h"
#include "game/arrangement/manejadorGatos.h"

REFUGIO_COMPONENT(rotarObjeto, t) {
    t.base<giroPaso>();
    t.field("manejador", &rotarObjeto::manejador);
    t.op("comprobar", &rotarObjeto::comprobar);
}

void rotarObjeto::comprobarManejador() {
    if (manejador) manejador->comprobar();
}
