/*
 * Plays out the solving of the telephone: alResolver queues the way back at 0.5 s and the drawer
 * at 1.5 s, and shows the content at once. mostrarAbierto reaches the same open state directly,
 * with no sound, no wait and no trip back.
 */
#include "game/locks/manejadorTelefono.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorTelefono, t) {
    using C = manejadorTelefono;
    t.base<cerraduraCodigo>();
    t.field("numeroActual", &C::numeroActual);
    t.field("numero", &C::numero);
    t.field("botonRegresar", &C::botonRegresar);
    t.field("gaveta", &C::gaveta);
    t.field("sTelefono", &C::sTelefono);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.readsKey(C::kLlave);
    t.writesKey(C::kLlave);
    t.op("resolver", &C::resolver);
    t.op("regresar", &C::regresar);
}

void manejadorTelefono::alResolver() {
    invoke(&manejadorTelefono::regresar, kRetrasoRegresar);
    invoke(&manejadorTelefono::resolver, kRetrasoResolver);
    // The content is already active when the drawer starts to slide 1.5 s later, so it comes into
    // view with it.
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
