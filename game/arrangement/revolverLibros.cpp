/*
 * Shuffles the books by repeated pair swaps at awake, or puts the drawer in its open position when
 * the saved flag is set. The temp fields hold the current round's two books with the slots and
 * positions they had before it, and cambiarDeSitio uses these for the exchange.
 */
#include "game/arrangement/revolverLibros.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/arrangement/intercambioPiezas.h"

REFUGIO_COMPONENT(revolverLibros, t) {
    using C = revolverLibros;
    t.field("TempPadreA", &C::TempPadreA);
    t.field("TempPadreB", &C::TempPadreB);
    t.field("libros", &C::libros);
    t.field("tempA", &C::tempA);
    t.field("tposA", &C::tposA);
    t.field("tempB", &C::tempB);
    t.field("tposB", &C::tposB);
    t.field("resuelto", &C::resuelto);
    t.field("Gaveta", &C::Gaveta);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.op("revolver", &C::revolver);
}

void revolverLibros::awake() {
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) {
        revolver();
        return;
    }
    if (Gaveta) Gaveta->setLocalPosition(kGavetaAbierta);
    object().setTag("Mensaje");
}

void revolverLibros::revolver() {
    if (libros.empty()) return;
    auto& azar = runtime().service<engine::Random>();
    // An empty list has already returned, so this is at least 0; ten books give 9.
    const int ultimo = static_cast<int>(libros.size()) - 1;
    for (int i = 0; i < kCambios; ++i) {
        tempA = libros[static_cast<size_t>(azar.range(0, ultimo))];
        tempB = libros[static_cast<size_t>(azar.range(0, ultimo))];
        // A missing book costs the round, so fewer than kCambios swaps may happen; drawing the
        // same book twice also changes nothing.
        if (!tempA || !tempB) continue;
        // Read anew each round, because earlier rounds may have moved either book.
        tposA = tempA->position();
        TempPadreA = tempA->parent();
        tposB = tempB->position();
        TempPadreB = tempB->parent();
        intercambioPiezas::cambiarDeSitio(*tempA, TempPadreA.get(), tposA, *tempB, TempPadreB.get(),
                                          tposB);
    }
}
