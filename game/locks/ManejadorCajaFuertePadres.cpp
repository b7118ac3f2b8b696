/*
 * Runs the safe on top of cerraduraCodigo, which decides when the code is found and calls back
 * here. anotar() keeps the display equal to the entry; a solve goes through alResolver() and,
 * after a delay, resolver(), while a safe saved as solved goes straight to mostrarAbierto() at
 * creation.
 */
#include "game/locks/ManejadorCajaFuertePadres.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(ManejadorCajaFuertePadres, t) {
    using C = ManejadorCajaFuertePadres;
    t.base<cerraduraCodigo>();
    t.field("CajaFuerte", &C::CajaFuerte);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.field("pantalla", &C::pantalla);
    t.field("numeroActual", &C::numeroActual);
    t.field("numero", &C::numero);
    t.field("botonRegresar", &C::botonRegresar);
    t.field("sResuelto", &C::sResuelto);
    t.readsKey(C::kLlave);
    t.writesKey(C::kLlave);
    t.op("reiniciarNumero", &C::reiniciarNumero);
    t.op("resolver", &C::resolver);
    t.op("regresar", &C::regresar);
}

void ManejadorCajaFuertePadres::anotar(const std::string& texto) {
    numeroActual += texto;
    mostrarPantalla(numeroActual);
}

void ManejadorCajaFuertePadres::reiniciarNumero() {
    // Entry and display are cleared together; otherwise comprobar() could still match digits no
    // longer shown.
    numeroActual.clear();
    mostrarPantalla("");
}

void ManejadorCajaFuertePadres::alResolver() {
    sonarUnaVez(sResuelto);
    // sResuelto plays at 0 s; at 1.5 s the door starts its 2 s turn, ending near 3.5 s.
    invoke(&ManejadorCajaFuertePadres::resolver, kRetrasoResolver);
}

void ManejadorCajaFuertePadres::resolver() {
    sonar();
    if (CajaFuerte) engine::tween::turnBy(*CajaFuerte, {0, kGiroPuerta, 0}, kDuracionPuerta);
    mostrarContenido();
}

void ManejadorCajaFuertePadres::regresar() {
    volver(botonRegresar);
}

void ManejadorCajaFuertePadres::mostrarAbierto() {
    // Only the solved flag is saved, not the typed digits, so the display gets a fixed text.
    mostrarPantalla(kPantallaResuelta);
    if (CajaFuerte) CajaFuerte->setLocalEulerAngles({0, kGiroPuerta, 0});
    mostrarContenido();
}

void ManejadorCajaFuertePadres::mostrarPantalla(const std::string& texto) {
    if (pantalla) pantalla->text = texto;
}

void ManejadorCajaFuertePadres::mostrarContenido() {
    if (contenido) contenido->setActive(true);
}
