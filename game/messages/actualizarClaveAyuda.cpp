/*
 * Stores true under the configured key; calling it again writes the same value, and nothing in
 * this component clears it.
 */
#include "game/messages/actualizarClaveAyuda.h"

#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(actualizarClaveAyuda, t) {
    t.field("llaveSalvado", &actualizarClaveAyuda::llaveSalvado);
    t.saveKey("llaveSalvado", /*reads*/ false, /*writes*/ true);
    t.op("ActualizarAyuda", &actualizarClaveAyuda::ActualizarAyuda);
}

void actualizarClaveAyuda::ActualizarAyuda() {
    runtime().store().setBool(llaveSalvado, true);
}
