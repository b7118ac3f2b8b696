/*
 * Copies each typed text to the sheet and, once the word is found, runs two timed steps: the
 * player's return with its clip, then the closing sound.
 */
#include "game/locks/manejadorMaquina.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorMaquina, t) {
    using C = manejadorMaquina;
    t.base<cerraduraCodigo>();
    t.field("claveActual", &C::claveActual);
    t.field("clave", &C::clave);
    t.field("botonRegresar", &C::botonRegresar);
    t.field("sTelefono", &C::sTelefono);
    t.field("papel", &C::papel);
    t.readsKey(C::kLlave);
    t.writesKey(C::kLlave);
    t.op("resolver", &C::resolver);
    t.op("regresar", &C::regresar);
}

void manejadorMaquina::anotar(const std::string& texto) {
    claveActual += texto;
    if (papel) papel->text += texto;
}

void manejadorMaquina::alResolver() {
    invoke(&manejadorMaquina::regresar, kRetrasoRegresar);
    // Both delays count from the same moment, so this comes 1.5 - 0.5 = 1 second after regresar.
    invoke(&manejadorMaquina::resolver, kRetrasoResolver);
}

void manejadorMaquina::regresar() {
    volver(botonRegresar);
    sonarUnaVez(sTelefono);
}

void manejadorMaquina::resolver() {
    sonar();
    log("Resuelto");
}
