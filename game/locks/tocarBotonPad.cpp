#include "game/locks/tocarBotonPad.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarBotonPad, t) {
    t.field("sonido", &tocarBotonPad::sonido);
    t.field("manejador", &tocarBotonPad::manejador);
    t.field("posInicial", &tocarBotonPad::posInicial);
    t.op("comprobar", &tocarBotonPad::comprobar);
    t.op("pulsarTecla", &tocarBotonPad::pulsarTecla);
}

// No check here: the pad's lock looks for its code only when a key is back up.
void tocarBotonPad::entrar(cerraduraCodigo&) {
    if (manejador) manejador->claveActual += object().name();
}
