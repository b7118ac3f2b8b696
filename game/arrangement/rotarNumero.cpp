/*
 * Hands a wheel's check on to the table clock; without a manejador nothing is checked.
 */
#include "game/arrangement/rotarNumero.h"

#include "engine/core/codecs.h"
#include "game/arrangement/manejadorRelojMesa.h"

REFUGIO_COMPONENT(rotarNumero, t) {
    t.base<giroPaso>();
    t.field("manejador", &rotarNumero::manejador);
    t.op("liberar", &rotarNumero::liberar);
}

void rotarNumero::comprobarManejador() {
    if (manejador) manejador->comprobar();
}
