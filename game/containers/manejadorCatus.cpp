/*
 * Hands over the item and hides the glint on opening; a restored cactus only hides the glint,
 * since entregar there would give the item again.
 */
#include "game/containers/manejadorCatus.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorCatus, t) {
    using C = manejadorCatus;
    t.base<contenedorItem>();
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("brillo", &C::brillo);
    t.readsKey(C::kLlave);
    t.needsKey(C::kLlave);
}

void manejadorCatus::restaurar() {
    mostrar(brillo, false);
}

void manejadorCatus::animarAbierto() {
    sonar();
    entregar(item);
    mostrar(brillo, false);
}
