/*
 * Hands over the cube and hides it in two steps, meshes first and object later; a restored cube
 * skips straight to the second.
 */
#include "game/containers/manejadorCuboHielo.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorCuboHielo, t) {
    using C = manejadorCuboHielo;
    t.base<contenedorItem>();
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("desactivar", &C::desactivar);
}

void manejadorCuboHielo::restaurar() {
    desactivar();
}

void manejadorCuboHielo::desactivar() {
    object().setActive(false);
}

void manejadorCuboHielo::animarAbierto() {
    // The object stays active for another second, during which its colliders would still take
    // clicks.
    apagarVolumen();
    entregar(item);
    sonar();
    recogida::ocultarMallas(object(), meshes);
    invoke(&manejadorCuboHielo::desactivar, kRetrasoDesactivar);
}
