/*
 * Applies the saved state once, at start; when the flag is not set it touches no object, and the
 * scene's own arrangement stands.
 */
#include "game/containers/manejadorDomoQueso.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorDomoQueso, t) {
    using C = manejadorDomoQueso;
    t.field("domoRemovido", &C::domoRemovido);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.field("domo", &C::domo);
    t.field("quesoFalso", &C::quesoFalso);
    t.field("quesoVerdadero", &C::quesoVerdadero);
}

void manejadorDomoQueso::start() {
    // An empty key counts as not lifted without asking the store, and a key never written falls
    // back to false.
    domoRemovido = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!domoRemovido) return;
    if (domo) domo->setActive(false);
    if (quesoVerdadero) quesoVerdadero->setActive(true);
    if (quesoFalso) quesoFalso->setActive(false);
}
