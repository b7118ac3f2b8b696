#include "game/locks/manejadorTelefono.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorTelefono, t) {
    t.field("numeroActual", &manejadorTelefono::numeroActual);
    t.field("numero", &manejadorTelefono::numero);
    t.field("botonRegresar", &manejadorTelefono::botonRegresar);
    t.field("gaveta", &manejadorTelefono::gaveta);
    t.field("sonido", &manejadorTelefono::sonido);
    t.field("resuelto", &manejadorTelefono::resuelto);
    t.field("sTelefono", &manejadorTelefono::sTelefono);
    t.field("contenido", &manejadorTelefono::contenido);
    t.readsKey(manejadorTelefono::kLlave);
    t.writesKey(manejadorTelefono::kLlave);
    t.op("actualizarNumero", &manejadorTelefono::actualizarNumero);
    t.op("resolver", &manejadorTelefono::resolver);
    t.op("regresar", &manejadorTelefono::regresar);
    t.op("comprobar", &manejadorTelefono::comprobar);
}

void manejadorTelefono::alResolver() {
    invoke("regresar", kRetrasoRegresar);
    invoke("resolver", kRetrasoResolver);
    mostrarContenido();
}

void manejadorTelefono::regresar() {
    volver(botonRegresar);
    sonarUnaVez(sTelefono);
}

void manejadorTelefono::resolver() {
    sonar();
    if (gaveta) engine::tween::moveLocalX(*gaveta, kGavetaAbierta, kDuracionGaveta);
}

void manejadorTelefono::mostrarAbierto() {
    if (gaveta) engine::tween::moveLocalX(*gaveta, kGavetaAbierta, 0);
    mostrarContenido();
}

void manejadorTelefono::mostrarContenido() {
    if (contenido) contenido->setActive(true);
}
