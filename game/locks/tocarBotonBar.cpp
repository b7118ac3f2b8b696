/*
 * Registers the bar key's lock, sound and rest position by name, and exposes its check and press
 * as callable operations.
 */
#include "game/locks/tocarBotonBar.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarBotonBar, t) {
    t.field("manejador", &tocarBotonBar::manejador);
    t.field("sonido", &tocarBotonBar::sonido);
    t.field("posInicial", &tocarBotonBar::posInicial);
    t.op("comprobar", &tocarBotonBar::comprobar);
    t.op("pulsarTecla", &tocarBotonBar::pulsarTecla);
}
