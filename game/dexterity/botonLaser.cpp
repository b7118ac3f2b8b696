/*
 * Passes a press straight on to one of three calls on padre; with no padre or a value outside 0 to
 * 2, nothing is called.
 */
#include "game/dexterity/botonLaser.h"

#include "engine/core/codecs.h"
#include "game/dexterity/manejadorRayoLaser.h"

REFUGIO_COMPONENT(botonLaser, t) {
    t.base<botonSostenido>();
    t.field("padre", &botonLaser::padre);
    t.field("miFuncion", &botonLaser::miFuncion);
}

void botonLaser::presionar() {
    if (!padre) return;
    switch (miFuncion) {
        case 0:
            padre->cambiarPosicion();
            return;
        case 1:
            padre->cambiarColor();
            return;
        case 2:
            padre->Comprobar();
            return;
        default:
            return;
    }
}
