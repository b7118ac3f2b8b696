/*
 * Registers the five kinds of keypad key, each with the common key fields and a handler typed to
 * its own lock.
 */
#include "game/locks/teclas.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarBoton, t) {
    declararTecla(t);
}
REFUGIO_COMPONENT(tocarBotonBar, t) {
    declararTecla(t);
}
REFUGIO_COMPONENT(tocarBotonCajaFuerte, t) {
    declararTecla(t);
}
REFUGIO_COMPONENT(tocarTecla, t) {
    declararTecla(t);
}
REFUGIO_COMPONENT(tocarBotonPad, t) {
    declararTecla(t);
}
