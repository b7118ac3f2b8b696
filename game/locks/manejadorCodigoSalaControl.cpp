#include "game/locks/manejadorCodigoSalaControl.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorCodigoSalaControl, t) {
    t.field("sonido", &manejadorCodigoSalaControl::sonido);
    t.field("clave", &manejadorCodigoSalaControl::clave);
    t.field("claveActual", &manejadorCodigoSalaControl::claveActual);
    t.field("volumenSala", &manejadorCodigoSalaControl::volumenSala);
    t.field("llaveSalvado", &manejadorCodigoSalaControl::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("resuelto", &manejadorCodigoSalaControl::resuelto);
    t.field("regresar", &manejadorCodigoSalaControl::regresar);
    t.field("botonAbierto", &manejadorCodigoSalaControl::botonAbierto);
    t.field("botonCerrado", &manejadorCodigoSalaControl::botonCerrado);
    t.field("original", &manejadorCodigoSalaControl::original);
    t.field("encendido", &manejadorCodigoSalaControl::encendido);
    t.op("regresador", &manejadorCodigoSalaControl::regresador);
    t.op("comprobar", &manejadorCodigoSalaControl::comprobar);
}

void manejadorCodigoSalaControl::alResolver() {
    sonar();
    mostrarAbierto();
    invoke("regresador", kRetrasoRegresar);
}

void manejadorCodigoSalaControl::regresador() {
    volver(regresar);
}

void manejadorCodigoSalaControl::mostrarAbierto() {
    if (botonCerrado && original) botonCerrado->setSharedMaterial(original);
    if (botonAbierto && encendido) botonAbierto->setSharedMaterial(encendido);
    if (volumenSala) volumenSala->setActive(true);
}
