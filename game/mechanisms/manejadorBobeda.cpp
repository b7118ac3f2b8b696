/*
 * Shows the object set in volumen when colocarVolumen is called, and does nothing if none is set.
 */
#include "game/mechanisms/manejadorBobeda.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorBobeda, t) {
    using C = manejadorBobeda;
    t.field("volumen", &C::volumen);
    t.showsObject("volumen");
    t.op("colocarVolumen", &C::colocarVolumen);
}

void manejadorBobeda::colocarVolumen() {
    if (volumen) volumen->setActive(true);
}
