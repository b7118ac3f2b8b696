/*
 * Turns a click into a dialled digit: it logs the object's name, then hands valor to manejador
 * when one is set.
 */
#include "game/locks/tocarNumeroRotatorio.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarNumeroRotatorio, t) {
    t.field("manejador", &tocarNumeroRotatorio::manejador);
    t.field("valor", &tocarNumeroRotatorio::valor);
}

void tocarNumeroRotatorio::onClick() {
    log(object().name());
    if (manejador) manejador->marcarNumero(valor);
}
