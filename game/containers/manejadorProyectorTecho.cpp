/*
 * Shows a projector's picture in both routes; animarAbierto also plays the sound, while restaurar
 * leaves it out because nothing is being switched on at that moment.
 */
#include "game/containers/manejadorProyectorTecho.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorProyectorTecho, t) {
    using C = manejadorProyectorTecho;
    t.base<contenedorItem>();
    t.field("telon", &C::telon);
    t.showsObject("telon");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
}

void manejadorProyectorTecho::restaurar() {
    mostrar(telon, true);
}

void manejadorProyectorTecho::animarAbierto() {
    mostrar(telon, true);
    sonar();
}
