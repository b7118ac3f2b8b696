/*
 * Drifts the box to its destination and hands over the item on arrival, with the door and button
 * hidden in the meantime. A restored one only hides the box.
 */
#include "game/containers/manejadorFlotante.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorFlotante, t) {
    using C = manejadorFlotante;
    t.base<contenedorItem>();
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("caja", &C::caja);
    t.field("destino", &C::destino);
    t.field("puerta", &C::puerta);
    t.field("boton", &C::boton);
    t.op("entregarItem", &C::entregarItem);
}

void manejadorFlotante::restaurar() {
    mostrar(caja, false);
}

void manejadorFlotante::entregarItem() {
    entregar(item);
    mostrar(caja, false);
    mostrar(puerta, true);
    mostrar(boton, true);
}

void manejadorFlotante::animarAbierto() {
    mostrar(puerta, false);
    mostrar(boton, false);
    sonar();
    // Owed before the drift begins, so leaving the scene midway still yields the item;
    // entregarItem settles it.
    deber(item);
    // With either missing there is no drift to wait for, so the item is given at once.
    if (caja && destino)
        engine::tween::move(*caja, destino->position(), kDuracionDeriva)
            .onComplete(this, &manejadorFlotante::entregarItem);
    else
        entregarItem();
}
