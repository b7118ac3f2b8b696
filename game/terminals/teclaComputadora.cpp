/*
 * Turns a click on a key into a call on the computer, chosen by miFuncion and then by the object's
 * name, and dips the key. A normal key passes its whole name as the input. Without a computer the
 * key still sounds and moves.
 */
#include "game/terminals/teclaComputadora.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(teclaComputadora, t) {
    using C = teclaComputadora;
    t.field("computadora", &C::computadora);
    t.field("posInicial", &C::posInicial);
    t.field("miFuncion", &C::miFuncion);
}

using namespace engine;

void teclaComputadora::start() {
    sonido = object().getComponent<AudioSource>();
    posInicial = object().localPosition().z;
}

void teclaComputadora::sonar() {
    if (sonido) sonido->play();
}

// Both targets are counted from posInicial, not from where the key is now, so quick clicks cannot
// push it deeper each time. The dip ends at 0.2 s; the return starts at 0.25 s and ends at 0.45 s.
void teclaComputadora::pulsar() {
    tween::moveLocalZ(object(), posInicial + kProfundidad, kPulsar);
    tween::moveLocalZ(object(), posInicial, kPulsar).setDelay(kReposo);
}

void teclaComputadora::onClick() {
    const std::string& nombre = object().name();
    // Tested before the names, so a normal key named "start" would be typed, not run.
    if (miFuncion == funcion::TeclaNormal) {
        sonar();
        if (computadora) computadora->procesarInput(nombre);
    } else if (nombre == "backspace") {
        if (computadora) computadora->backspace();
        sonar();
    } else if (nombre == "DEL") {
        if (computadora) computadora->delete_();
        sonar();
    } else if (nombre == "start") {
        sonar();
        if (computadora) computadora->startButton();
    } else {
        return;  // a special key of no known name does nothing
    }
    pulsar();
}
