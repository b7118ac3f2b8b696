/*
 * Turns a held button into one of four flags on the wave handler: bandera picks the flag from
 * miValor, presionar raises it and soltar lowers it and has the wave tested.
 */
#include "game/dexterity/modificarOnda.h"

#include "engine/core/codecs.h"
#include "game/dexterity/manejadorOndas.h"

REFUGIO_COMPONENT(modificarOnda, t) {
    t.base<botonSostenido>();
    t.field("manejador", &modificarOnda::manejador);
    t.field("miValor", &modificarOnda::miValor);
}

// Gives null without a handler or for a miValor outside 0 to 3; such a button changes no flag and
// triggers no test.
bool* modificarOnda::bandera() const {
    if (!manejador) return nullptr;
    switch (miValor) {
        case 0:
            return &manejador->subirFrecuencia;
        case 1:
            return &manejador->bajarFrecuencia;
        case 2:
            return &manejador->subirAmplitud;
        case 3:
            return &manejador->bajarAmplitud;
        default:
            return nullptr;
    }
}

void modificarOnda::presionar() {
    if (bool* b = bandera()) *b = true;
    log("Down");
    log(manejador && manejador->subirFrecuencia ? "True" : "False");
}

void modificarOnda::soltar() {
    // A non-null flag implies a handler, so the call to comprobar needs no check of its own. The
    // flag is lowered before the test.
    if (bool* b = bandera()) {
        *b = false;
        manejador->comprobar();
    }
    log("Up");
}
