/*
 * Registers the safe key's lock, sound and rest position by name, and exposes its check and press
 * as operations that can be called.
 */
#include "game/locks/tocarBotonCajaFuerte.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarBotonCajaFuerte, t) {
    t.field("manejador", &tocarBotonCajaFuerte::manejador);
    t.field("sonido", &tocarBotonCajaFuerte::sonido);
    t.field("posInicial", &tocarBotonCajaFuerte::posInicial);
    t.op("comprobar", &tocarBotonCajaFuerte::comprobar);
    t.op("pulsarTecla", &tocarBotonCajaFuerte::pulsarTecla);
}
