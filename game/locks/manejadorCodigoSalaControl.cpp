/*
 * Gives the keypad its reaction to the code: sound and open look at once, the player's return one
 * second later, with the entry and the code handed to cerraduraCodigo through the overrides.
 */
#include "game/locks/manejadorCodigoSalaControl.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorCodigoSalaControl, t) {
    using C = manejadorCodigoSalaControl;
    t.base<cerraduraCodigo>();
    t.field("clave", &C::clave);
    t.field("claveActual", &C::claveActual);
    t.field("volumenSala", &C::volumenSala);
    t.showsObject("volumenSala");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("regresar", &C::regresar);
    t.field("botonAbierto", &C::botonAbierto);
    t.field("botonCerrado", &C::botonCerrado);
    t.field("original", &C::original);
    t.field("encendido", &C::encendido);
    t.op("regresador", &C::regresador);
}

void manejadorCodigoSalaControl::alResolver() {
    sonar();
    mostrarAbierto();
    invoke(&manejadorCodigoSalaControl::regresador, kRetrasoRegresar);
}

void manejadorCodigoSalaControl::regresador() {
    volver(regresar);
}

// Holds just the lasting look, without sound or timer, so repeating it changes nothing. Each
// indicator changes only if both its renderer and its material are set.
void manejadorCodigoSalaControl::mostrarAbierto() {
    if (botonCerrado && original) botonCerrado->setSharedMaterial(original);
    if (botonAbierto && encendido) botonAbierto->setSharedMaterial(encendido);
    if (volumenSala) volumenSala->setActive(true);
}
