/*
 * Sets the disc down, swings the arm over and shows the waves once the arm's tween completes, or
 * at once where there is no arm. girarDisco serves both the played and the restored path; its spin
 * has no end, so nothing is chained to it. Both paths also turn off the object's own colliders,
 * since the place is now taken.
 */
#include "game/containers/manejadorColocarDisco.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorColocarDisco, t) {
    using C = manejadorColocarDisco;
    t.base<contenedorItem>();
    t.field("disco", &C::disco);
    t.field("aguja", &C::aguja);
    t.field("ondas", &C::ondas);
    t.showsObject("ondas");
    t.field("sColocar", &C::sColocar);
    t.readsKey(C::kLlave);
    t.needsKey(C::kLlave);
    t.op("mostrarOnda", &C::mostrarOnda);
}

using namespace engine;

namespace {
constexpr Vec3 kAgujaPuesta{0, 0, 0};  // local angles of the arm on the disc
constexpr Vec3 kVuelta{0, 360, 0};
constexpr float kDuracionVuelta = 4;
constexpr float kRetrasoRestaurado = 2;  // a restored disc starts spinning after this
}  // namespace

void manejadorColocarDisco::girarDisco(float retraso) {
    if (!disco) return;
    // Each loop is one whole turn at constant speed, 90 degrees a second, so the restart falls on
    // the angle where the loop began and shows no jump.
    tween::turnBy(*disco, kVuelta, kDuracionVuelta)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Restart)
        .setDelay(retraso);
}

void manejadorColocarDisco::restaurar() {
    mostrar(disco, true);
    girarDisco(kRetrasoRestaurado);
    apagarVolumen();
    // The zero-duration turn still shows the waves through its completion, as the played one does.
    if (aguja)
        tween::rotateLocal(*aguja, kAgujaPuesta, 0)
            .onComplete(this, &manejadorColocarDisco::mostrarOnda);
    else
        mostrarOnda();
}

void manejadorColocarDisco::mostrarOnda() {
    mostrar(ondas, true);
}

void manejadorColocarDisco::animarAbierto() {
    sonarUnaVez(sColocar);
    mostrar(disco, true);
    apagarVolumen();
    if (aguja)
        tween::rotateLocal(*aguja, kAgujaPuesta, 2)
            .setEase(Ease::InBack)
            .onComplete(this, &manejadorColocarDisco::mostrarOnda);
    else
        mostrarOnda();
    // The disc spins from the start, while the arm needs 2 s to reach it.
    girarDisco(0);
}
