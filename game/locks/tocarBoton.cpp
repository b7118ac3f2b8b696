/*
 * Registers the telephone's key: its handler, sound and rest coordinate, and its press and check
 * as operations.
 */
#include "game/locks/tocarBoton.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarBoton, t) {
    t.field("manejador", &tocarBoton::manejador);
    t.field("sonido", &tocarBoton::sonido);
    t.field("posInicial", &tocarBoton::posInicial);
    t.op("comprobar", &tocarBoton::comprobar);
    t.op("pulsarTecla", &tocarBoton::pulsarTecla);
}
