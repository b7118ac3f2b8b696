#include "game/locks/ManejadorCajaFuertePadres.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(ManejadorCajaFuertePadres, t) {
    t.field("sonido", &ManejadorCajaFuertePadres::sonido);
    t.field("resuelto", &ManejadorCajaFuertePadres::resuelto);
    t.field("CajaFuerte", &ManejadorCajaFuertePadres::CajaFuerte);
    t.field("contenido", &ManejadorCajaFuertePadres::contenido);
    t.field("pantalla", &ManejadorCajaFuertePadres::pantalla);
    t.field("numeroActual", &ManejadorCajaFuertePadres::numeroActual);
    t.field("numero", &ManejadorCajaFuertePadres::numero);
    t.field("botonRegresar", &ManejadorCajaFuertePadres::botonRegresar);
    t.field("sResuelto", &ManejadorCajaFuertePadres::sResuelto);
    t.readsKey(ManejadorCajaFuertePadres::kLlave);
    t.writesKey(ManejadorCajaFuertePadres::kLlave);
    t.op("actualizarNumero", &ManejadorCajaFuertePadres::actualizarNumero);
    t.op("reiniciarNumero", &ManejadorCajaFuertePadres::reiniciarNumero);
    t.op("resolver", &ManejadorCajaFuertePadres::resolver);
    t.op("regresar", &ManejadorCajaFuertePadres::regresar);
    t.op("comprobar", &ManejadorCajaFuertePadres::comprobar);
}

void ManejadorCajaFuertePadres::anotar(const std::string& texto) {
    numeroActual += texto;
    mostrarPantalla(numeroActual);
}

void ManejadorCajaFuertePadres::reiniciarNumero() {
    numeroActual.clear();
    mostrarPantalla("");
}

void ManejadorCajaFuertePadres::alResolver() {
    sonarUnaVez(sResuelto);
    invoke("resolver", kRetrasoResolver);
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
