/*
 * Toggles the credenza's left door on each click and passes the new state on to the credenza's
 * handler.
 */
#include "game/exploration/PuertaIzquierdaCredenza.h"

#include "engine/core/codecs.h"
#include "game/exploration/manejadorCredenza.h"

REFUGIO_COMPONENT(PuertaIzquierdaCredenza, t) {
    t.field("abierto", &PuertaIzquierdaCredenza::abierto);
    t.op("abrir", &PuertaIzquierdaCredenza::abrir);
}

void PuertaIzquierdaCredenza::onClick() {
    abrir();
}

void PuertaIzquierdaCredenza::abrir() {
    // Flipped before the branch, which therefore reads the new state: from false it becomes true
    // and abrirIzquierda runs.
    abierto = !abierto;
    manejadorCredenza* credenza = manejadorCredenza::de(*this);
    if (!credenza) return;
    if (abierto)
        credenza->abrirIzquierda();
    else
        credenza->cerrarIzquierda();
}
