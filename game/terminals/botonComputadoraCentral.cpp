/*
 * Switches the main computer to this button's screen, plays the click and dips the button. The
 * screen changes at once, without waiting for the movement.
 */
#include "game/terminals/botonComputadoraCentral.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(botonComputadoraCentral, t) {
    using C = botonComputadoraCentral;
    t.field("indice", &C::indice);
    t.field("manejador", &C::manejador);
    t.field("posInicial", &C::posInicial);
    t.op("comprobar", &C::comprobar);
    t.op("pulsarTecla", &C::pulsarTecla);
}

void botonComputadoraCentral::start() {
    sonido = object().getComponent<engine::AudioSource>();
    posInicial = object().localPosition().y;
}

void botonComputadoraCentral::onClick() {
    log("Tocaste Tecla");
    pulsarTecla();
}

void botonComputadoraCentral::pulsarTecla() {
    using namespace engine;
    if (manejador) manejador->cambiarPantalla(indice);
    if (sonido) sonido->play();
    // Both moves aim at heights taken from posInicial, not from the current position, so quick
    // presses do not make the button drift. It sinks 0.1 in 0.2 s, starts back at 0.25 s and is at
    // rest again at 0.45 s.
    tween::moveLocalY(object(), posInicial - kProfundidad, kPulsar);
    tween::moveLocalY(object(), posInicial, kPulsar)
        .setDelay(kReposo)
        .onComplete(this, &botonComputadoraCentral::comprobar);
}
