/*
 * Goes through the shared press cycle but restarts the piano's number instead of entering a name.
 */
#include "game/locks/resetPiano.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(resetPiano, t) {
    declararTecla(t);
}

void resetPiano::entrar(cerraduraCodigo&) {
    if (manejador) manejador->reiniciarNumero();
}
