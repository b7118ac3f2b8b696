/*
 * Links a held button to one of the panel's four direction flags or, for value 4, to a single
 * check on the press.
 */
#include "game/dexterity/botonCoordenadas.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonCoordenadas, t) {
    using C = botonCoordenadas;
    t.base<botonSostenido>();
    t.field("manejador", &C::manejador);
    t.field("miValor", &C::miValor);
}

bool* botonCoordenadas::bandera() const {
    if (!manejador) return nullptr;
    switch (miValor) {
        case 0:
            return &manejador->moverIzquierda;
        case 1:
            return &manejador->moverDerecha;
        case 2:
            return &manejador->moverArriba;
        case 3:
            return &manejador->moverAbajo;
        default:
            return nullptr;
    }
}

void botonCoordenadas::presionar() {
    if (bool* b = bandera()) *b = true;
    if (miValor == 4 && manejador) manejador->comprobarCuadrante();
}

void botonCoordenadas::soltar() {
    bool* b = bandera();
    // The check button and a missing panel leave here, so comprobar runs only for an arrow.
    if (!b) return;
    *b = false;
    // The flag is already down, so the panel sees this arrow as released.
    manejador->comprobar();
}
