/*
 * Turns a press of a launch-console button into actualizarPantalla(indice) on its handler; the
 * press movement is 0.07 on Y, and without a handler the counter call is skipped.
 */
#include "game/locks/botonCodigoLanzamiento.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(botonCodigoLanzamiento, t) {
    using C = botonCodigoLanzamiento;
    t.base<teclaCodigo>();
    t.field("indice", &C::indice);
    t.field("manejador", &C::manejador);
}

namespace {
constexpr teclaCodigo::Pulsacion kLanzamiento{teclaCodigo::Eje::Y, 0.07f, false, "Tocaste Tecla"};
}

const teclaCodigo::Pulsacion& botonCodigoLanzamiento::pulsacion() const {
    return kLanzamiento;
}

void botonCodigoLanzamiento::alPulsar() {
    if (manejador) manejador->actualizarPantalla(indice);
}
