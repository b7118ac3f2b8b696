/*
 * Unlocks a hinged door by moving a key model through three chained tweens, the last of which
 * calls desbloquearPuerta to release the hinge and hide the key. restaurar reaches the same end
 * state directly, with no animation. A refusal only shakes the door.
 */
#include "game/mechanisms/manejadorPuertaCarro.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"
#include "game/exploration/rotarEspecial.h"

REFUGIO_COMPONENT(manejadorPuertaCarro, t) {
    using C = manejadorPuertaCarro;
    t.base<puertaItem>();
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("llave", &C::llave);
    t.field("guante", &C::guante);
    t.showsObject("guante");
    t.field("identificacion", &C::identificacion);
    t.field("sCerrado", &C::sCerrado);
    t.op("desbloquearPuerta", &C::desbloquearPuerta);
    t.op("animarCerrado", &C::animarCerrado);
}

using namespace engine;

namespace {
constexpr float kPaso = 1.5f;  // each of the key's three moves
constexpr float kLlaveDentro = 0.9f;
constexpr float kLlaveGirada = 0.95f;
constexpr Vec3 kGiroLlave{0, 360, 0};
constexpr Vec3 kSacudida{0, 1, 0};
constexpr float kDuracionSacudida = 0.5f;
}  // namespace

void manejadorPuertaCarro::desbloquearPuerta() {
    if (auto* bisagra = object().getComponent<rotarEspecial>()) bisagra->conLlave = false;
    mostrar(llave, false);
}

void manejadorPuertaCarro::mostrarInterior() {
    mostrar(guante, true);
    if (identificacion) identificacion->setEnabled(true);
}

void manejadorPuertaCarro::restaurar() {
    desbloquearPuerta();
    mostrarInterior();
}

void manejadorPuertaCarro::animarAbierto() {
    mostrar(llave, true);
    // Shown as the key starts to move, 4.5 s before the hinge is released.
    mostrarInterior();
    if (!llave) {
        desbloquearPuerta();
        return;
    }
    // The key slides in until 1.5 s, makes a full turn until 3 s and moves on from 0.9 to 0.95
    // until 4.5 s. The delays are multiples of kPaso, so the order holds if it changes.
    tween::moveLocalX(*llave, kLlaveDentro, kPaso);
    tween::turnBy(*llave, kGiroLlave, kPaso).setDelay(kPaso);
    tween::moveLocalX(*llave, kLlaveGirada, kPaso)
        .setDelay(2 * kPaso)
        .onComplete(this, &manejadorPuertaCarro::desbloquearPuerta);
}

void manejadorPuertaCarro::animarCerrado() {
    sacudir(&object(), kDuracionSacudida, kSacudida, sCerrado);
}
