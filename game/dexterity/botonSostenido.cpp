/*
 * Runs the press and release of a held button: each pointer event records the held state, moves
 * the button and then calls the hook for subclasses, presionar or soltar. Start must have stored
 * the rest position first, since both movements aim by it.
 */
#include "game/dexterity/botonSostenido.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(botonSostenido, t) {
    t.field("posInicial", &botonSostenido::posInicial);
}

void botonSostenido::start() {
    posInicial = object().localPosition()[static_cast<int>(movimiento().eje)];
}

void botonSostenido::onPointerDown() {
    presionado_ = true;
    // Measured from the rest position, not the present one, so quick presses do not add up: rest
    // 0.50 and depth 0.03 give 0.47 each time.
    mover(posInicial - movimiento().profundidad);
    presionar();
}

void botonSostenido::onPointerUp() {
    presionado_ = false;
    mover(posInicial);
    soltar();
}

void botonSostenido::mover(float valor) {
    using namespace engine;
    const Movimiento m = movimiento();
    // Depth 0 marks a button that stays still, so no tween starts.
    if (m.profundidad == 0) return;
    switch (m.eje) {
        case Eje::X:
            tween::moveLocalX(object(), valor, kRecorrido);
            return;
        case Eje::Y:
            tween::moveLocalY(object(), valor, kRecorrido);
            return;
        case Eje::Z:
            tween::moveLocalZ(object(), valor, kRecorrido);
            return;
    }
}
