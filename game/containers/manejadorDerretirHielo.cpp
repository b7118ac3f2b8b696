/*
 * Runs the melting from derretirHielo, which marks the item as owed, to entregarPastel, which
 * hands it over and so settles the debt. The end of the ice's two-second shrink links them; if the
 * container goes before that, the base's onDestroy gives the item instead.
 */
#include "game/containers/manejadorDerretirHielo.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorDerretirHielo, t) {
    using C = manejadorDerretirHielo;
    t.base<contenedorItem>();
    t.field("cuboHielo", &C::cuboHielo);
    t.field("pastel", &C::pastel);
    t.field("item", &C::item);
    t.givesItem("item");
    t.field("sDerretir", &C::sDerretir);
    t.field("sTomar", &C::sTomar);
    t.field("calores", &C::calores);
    t.op("entregarPastel", &C::entregarPastel);
    t.op("derretirHielo", &C::derretirHielo);
}

using namespace engine;

namespace {
constexpr float kAlfaCalor = 0.7f;
}  // namespace

void manejadorDerretirHielo::fundirCalores(float alfa, float duracion, float retraso) {
    for (auto& calor : calores)
        if (calor) tween::fade(*calor, alfa, duracion).setDelay(retraso);
}

void manejadorDerretirHielo::entregarPastel() {
    mostrar(pastel, false);
    entregar(item);
    sonarUnaVez(sTomar);
    fundirCalores(0, 2, 0.5f);
}

void manejadorDerretirHielo::derretirHielo() {
    fundirCalores(kAlfaCalor, 1, 0);
    sonarUnaVez(sDerretir);
    mostrar(cuboHielo, true);
    mostrar(pastel, true);
    // Has to come before the branch below: without an ice model entregarPastel runs at once, and
    // an item marked as owed after it would be given a second time on destruction.
    deber(item);
    if (cuboHielo)
        tween::scale(*cuboHielo, Vec3(0), 2)
            .setEase(Ease::InQuad)
            .onComplete(this, &manejadorDerretirHielo::entregarPastel);
    else
        entregarPastel();
}

void manejadorDerretirHielo::animarAbierto() {
    derretirHielo();
}
