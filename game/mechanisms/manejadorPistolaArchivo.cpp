/*
 * Moves the lid of a case and hands out one item. animarAbierto starts an opening and a closing
 * tween whose callbacks carry the rest: the first ends in mostrarCartucho, the second in
 * entregarItem, which saves the result, switches on the gun base and gives the item to the
 * inventory looked up in start. animarCerrado moves the same lid without callbacks, so it changes
 * no state.
 */
#include "game/mechanisms/manejadorPistolaArchivo.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/mechanisms/manejadorBasePistola.h"

REFUGIO_COMPONENT(manejadorPistolaArchivo, t) {
    using C = manejadorPistolaArchivo;
    t.field("tapa", &C::tapa);
    t.field("cartucho", &C::cartucho);
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("entregado", &C::entregado);
    t.field("basePistola", &C::basePistola);
    t.op("entregarItem", &C::entregarItem);
    t.op("animarCerrado", &C::animarCerrado);
    t.op("mostrarCartucho", &C::mostrarCartucho);
    t.op("animarAbierto", &C::animarAbierto);
}

using namespace engine;

namespace {
constexpr Vec3 kAbierta{0, 0, -55}, kCerrada{0, 0, 0};
}

void manejadorPistolaArchivo::start() {
    // The field is its own default, so a value set on the component stands until the store holds
    // one.
    if (!llaveSalvado.empty()) entregado = runtime().store().getBool(llaveSalvado, entregado);
    if (entregado) object().setActive(false);
    inv = inventario::buscar(runtime());
}

void manejadorPistolaArchivo::animarAbierto() {
    if (!tapa) {
        mostrarCartucho();
        // Matches the moment the lid would have shut: 1.5 s of delay plus 1 s of turning.
        invoke(&manejadorPistolaArchivo::entregarItem, 2.5f);
        return;
    }
    tween::rotateLocal(*tapa, kAbierta, 1)
        .setEase(Ease::OutQuart)
        .onComplete(this, &manejadorPistolaArchivo::mostrarCartucho);
    tween::rotateLocal(*tapa, kCerrada, 1)
        .setEase(Ease::OutQuart)
        .setDelay(1.5f)
        .onComplete(this, &manejadorPistolaArchivo::entregarItem);
}

void manejadorPistolaArchivo::mostrarCartucho() {
    if (cartucho) cartucho->setActive(true);
}

void manejadorPistolaArchivo::entregarItem() {
    entregado = true;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (basePistola) {
        basePistola->setEnabled(true);
        if (auto* base = basePistola->object().getComponent<manejadorBasePistola>())
            base->cerrarPuerta();
    }
    if (inv && item) inv->AgregarItem(item);
    // Kept last, so that the save, the base and the inventory are dealt with before the case goes
    // inactive.
    object().setActive(false);
}

void manejadorPistolaArchivo::animarCerrado() {
    if (!tapa) return;
    tween::rotateLocal(*tapa, kAbierta, 1).setEase(Ease::OutQuart);
    // The lid is up at 1 s, starts back at 1.2 s and is shut at 2.2 s.
    tween::rotateLocal(*tapa, kCerrada, 1).setEase(Ease::OutQuart).setDelay(1.2f);
}
