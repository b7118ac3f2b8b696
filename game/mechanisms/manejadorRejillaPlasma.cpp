/*
 * Splits the cutting of a grate into a logical part, done at once by soldar() and resolver(), and
 * a visible part, done later by cambiaso(). Leaving between the two loses nothing, since the key
 * is already written and restaurar() shows the cut grate.
 */
#include "game/mechanisms/manejadorRejillaPlasma.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(manejadorRejillaPlasma, t) {
    using C = manejadorRejillaPlasma;
    t.base<contenedorItem>();
    t.field("rejaAbierta", &C::rejaAbierta);
    t.showsObject("rejaAbierta");
    t.field("rejaCerrada", &C::rejaCerrada);
    t.field("pistolaPlasma", &C::pistolaPlasma);
    t.showsObject("pistolaPlasma");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.needsKey("llaveSalvado");
    t.op("soldar", &C::soldar);
    t.op("cambiaso", &C::cambiaso);
    t.op("resolver", &C::resolver);
}

void manejadorRejillaPlasma::restaurar() {
    mostrar(rejaAbierta, true);
    mostrar(rejaCerrada, false);
}

void manejadorRejillaPlasma::soldar() {
    sonar();
    resolver();
    mostrar(pistolaPlasma, true);
}

// The flag is set even when there is no key; the cut then lasts only as long as this component.
void manejadorRejillaPlasma::resolver() {
    resuelto = true;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
}

// The same swap as restaurar(), and it also hides the gun that soldar() showed.
void manejadorRejillaPlasma::cambiaso() {
    mostrar(rejaAbierta, true);
    mostrar(rejaCerrada, false);
    mostrar(pistolaPlasma, false);
}
