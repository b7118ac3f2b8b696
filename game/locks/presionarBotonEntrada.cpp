/*
 * Feeds the study's panel through the press cycle of teclaCodigo. That panel is no
 * cerraduraCodigo, so cerradura gives null, and both the entry and the check are overridden to
 * reach manejador directly.
 */
#include "game/locks/presionarBotonEntrada.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(presionarBotonEntrada, t) {
    using C = presionarBotonEntrada;
    t.base<teclaCodigo>();
    t.field("manejador", &C::manejador);
    t.field("animando", &C::animando);
}

namespace {
constexpr teclaCodigo::Pulsacion kEntrada{teclaCodigo::Eje::Z, 0.001f, false, "Tocaste Tecla"};
}

const teclaCodigo::Pulsacion& presionarBotonEntrada::pulsacion() const {
    return kEntrada;
}

void presionarBotonEntrada::alPulsar() {
    // Once the code is in, only the entry stops; the key still sounds and moves.
    if (manejador && !manejador->codigoIngresado) manejador->actualizarClave(object().name());
}

void presionarBotonEntrada::comprobar() {
    if (manejador) manejador->comprobarClave();
}
