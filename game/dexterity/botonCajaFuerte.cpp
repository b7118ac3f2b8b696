/*
 * Sets one of the dial's two flags while the button is held; the turning itself is not done here.
 */
#include "game/dexterity/botonCajaFuerte.h"

#include "engine/core/codecs.h"
#include "game/dexterity/cajaFuertePerilla.h"

REFUGIO_COMPONENT(botonCajaFuerte, t) {
    t.base<botonSostenido>();
    t.field("manejador", &botonCajaFuerte::manejador);
    t.field("esDerecha", &botonCajaFuerte::esDerecha);
}

bool* botonCajaFuerte::bandera() const {
    // Null without a dial, which makes press and release do nothing.
    if (!manejador) return nullptr;
    return esDerecha ? &manejador->moverDerecha : &manejador->moverIzquierda;
}

void botonCajaFuerte::presionar() {
    if (bool* b = bandera()) *b = true;
}

void botonCajaFuerte::soltar() {
    if (bool* b = bandera()) *b = false;
}
