/*
 * Clears the safe's entry and display instead of typing a character.
 */
#include "game/locks/botonReset.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonReset, t) {
    declararTecla(t);
}

void botonReset::entrar(cerraduraCodigo&) {
    if (manejador) manejador->reiniciarNumero();
}
