/*
 * Swaps one card object for another in two steps. animarAbierto shows the inserted card, slides it
 * in and sets tarjetaInsertada, which manejadorComputadoraPrincipal tests before it calls
 * activarTarjeta to hide that card and show the pick-up. When the saved key is already set, start
 * goes straight to the pick-up.
 */
#include "game/terminals/manejadorReprogramar.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorReprogramar, t) {
    using C = manejadorReprogramar;
    t.field("luz", &C::luz);
    t.field("encendido", &C::encendido);
    t.field("tarjeta", &C::tarjeta);
    t.field("tarjetaItem", &C::tarjetaItem);
    t.showsObject("tarjetaItem");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.field("tarjetaInsertada", &C::tarjetaInsertada);
    t.field("resuelto", &C::resuelto);
    // needsKey accepts only a key already declared as read, so it must follow saveKey.
    t.needsKey("llaveSalvado");
    t.op("activarTarjeta", &C::activarTarjeta);
    t.op("animarAbierto", &C::animarAbierto);
}

void manejadorReprogramar::start() {
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (resuelto && tarjetaItem) tarjetaItem->setActive(true);
}

void manejadorReprogramar::animarAbierto() {
    // Set before the model is tested, so the slot counts as filled even without a card to show.
    tarjetaInsertada = true;
    if (!tarjeta) return;
    tarjeta->setActive(true);
    engine::tween::moveLocalX(*tarjeta, kDentro, 1);
}

void manejadorReprogramar::activarTarjeta() {
    if (luz && encendido) luz->setSharedMaterial(encendido);
    if (tarjeta) tarjeta->setActive(false);
    if (tarjetaItem) tarjetaItem->setActive(true);
}
