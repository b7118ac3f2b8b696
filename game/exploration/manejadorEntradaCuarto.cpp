/*
 * Reads the stored unlock flag once, at start, and shows the secret room's volume if it is set; a
 * later change of the key has no effect until the next start.
 */
#include "game/exploration/manejadorEntradaCuarto.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorEntradaCuarto, t) {
    t.field("abierto", &manejadorEntradaCuarto::abierto);
    t.field("volumenCuartoSecreto", &manejadorEntradaCuarto::volumenCuartoSecreto);
    t.readsKey(manejadorEntradaCuarto::kLlave);
    t.needsKey(manejadorEntradaCuarto::kLlave);
    t.showsObject("volumenCuartoSecreto");
}

void manejadorEntradaCuarto::start() {
    // A missing key counts as locked.
    abierto = runtime().store().getBool(kLlave, false);
    if (abierto && volumenCuartoSecreto) volumenCuartoSecreto->setActive(true);
}
