/*
 * Checks the figures' sensors after a turn and, the first time all are active, saves the result,
 * plays the success clip, sends the player back and schedules resolver to reveal the object. A
 * solved puzzle is restored by start from the same flag.
 */
#include "game/arrangement/manejadorGatos.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/exploration/manejadorRegresar.h"

REFUGIO_COMPONENT(manejadorGatos, t) {
    using C = manejadorGatos;
    t.field("sensores", &C::sensores);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("resuelto", &C::resuelto);
    t.field("sonido", &C::sonido);
    t.field("sRadio", &C::sRadio);
    t.field("regresar", &C::regresar);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.op("comprobar", &C::comprobar);
    t.op("resolver", &C::resolver);
}

void manejadorGatos::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (resuelto && contenido) contenido->setActive(true);
}

void manejadorGatos::comprobar() {
    if (resuelto || !sensorPosicion::todosActivos(*this, sensores)) return;
    // Saved before the delayed reveal, so a player who leaves within that second still finds the
    // object shown by start at the next visit.
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (sonido) sonido->play();
    resuelto = true;
    if (regresar) regresar->regresar();
    log("Gatos Resueltos");
    invoke(&manejadorGatos::resolver, kRetrasoResolver);
}

// A restored puzzle does not come through here, so its object appears without the radio sound.
void manejadorGatos::resolver() {
    if (contenido) contenido->setActive(true);
    if (sRadio && sonido) sonido->playOneShot(sRadio);
}
