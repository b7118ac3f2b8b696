/*
 * Turns each click into a flip of the leaf's flag and has the sideboard on the parent object slide
 * the leaf to match.
 */
#include "game/exploration/puertaDerechaCredenza.h"

#include "engine/core/codecs.h"
#include "game/exploration/manejadorCredenza.h"

REFUGIO_COMPONENT(puertaDerechaCredenza, t) {
    t.field("abierto", &puertaDerechaCredenza::abierto);
    t.op("abrir", &puertaDerechaCredenza::abrir);
}

void puertaDerechaCredenza::onClick() {
    abrir();
}

void puertaDerechaCredenza::abrir() {
    // Flipped before the lookup, so the flag changes even if no sideboard is found.
    abierto = !abierto;
    manejadorCredenza* credenza = manejadorCredenza::de(*this);
    if (!credenza) return;
    if (abierto)
        credenza->abrirDerecha();
    else
        credenza->cerrarDerecha();
}
