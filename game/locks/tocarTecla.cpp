/*
 * Registers the lock, sound and rest position of tocarTecla by name, plus its check and press
 * operations.
 */
#include "game/locks/tocarTecla.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarTecla, t) {
    t.field("manejador", &tocarTecla::manejador);
    t.field("sonido", &tocarTecla::sonido);
    t.field("posInicial", &tocarTecla::posInicial);
    t.op("comprobar", &tocarTecla::comprobar);
    t.op("pulsarTecla", &tocarTecla::pulsarTecla);
}
