/*
 * On a click, sends the configured message to the target object; without a target or a message,
 * nothing happens.
 */
#include "game/locks/botonSecuencial.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(botonSecuencial, t) {
    t.field("manejador", &botonSecuencial::manejador);
    t.field("mensaje", &botonSecuencial::mensaje);
}

void botonSecuencial::onClick() {
    if (manejador && !mensaje.empty()) manejador->send(mensaje);
}
