/*
 * Opens the chest through one shared step, abrir, whose arguments are the only difference between
 * a played opening and a restored one. animarAbierto runs the key's three moves first and lets the
 * completion of the last call desbloquearPuerta. A change to the opened state belongs in abrir, so
 * that a reload shows the same chest.
 */
#include "game/containers/manejadorCofre.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCofre, t) {
    using C = manejadorCofre;
    t.base<contenedorItem>();
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("llave", &C::llave);
    t.field("sLlave", &C::sLlave);
    t.field("candado", &C::candado);
    t.field("placa", &C::placa);
    t.field("Tapa", &C::Tapa);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.op("desbloquearPuerta", &C::desbloquearPuerta);
}

using namespace engine;

namespace {
constexpr Vec3 kGiroPlaca{-200, 0, 0};
constexpr Vec3 kGiroTapa{-35, 0, 0};
constexpr Vec3 kGiroLlave{0, 360, 0};
constexpr float kLlaveDentro = -0.013f, kLlaveAbajo = -0.03f;  // local Y
// The moves follow each other without a gap, at 0, 1.5 and 3 s, so the padlock goes at 4.5 s.
constexpr float kPaso = 1.5f;                                  // each of the key's three moves
}  // namespace

void manejadorCofre::abrir(float duracionPlaca, float duracionTapa, float retrasoTapa) {
    // The key goes with the padlock it turned, as a reload shows the chest.
    mostrar(candado, false);
    mostrar(llave, false);
    if (placa) tween::turnBy(*placa, kGiroPlaca, duracionPlaca);
    if (Tapa) tween::turnBy(*Tapa, kGiroTapa, duracionTapa).setDelay(retrasoTapa);
    mostrar(contenido, true);
    apagarVolumen<BoxCollider>();
}

void manejadorCofre::restaurar() {
    abrir(0, 0, 0);
}

void manejadorCofre::desbloquearPuerta() {
    // The lid's delay equals the hasp's duration, so the lid starts only once the plate is out of
    // its way.
    abrir(0.5f, 1, 0.5f);
}

void manejadorCofre::animarAbierto() {
    mostrar(llave, true);
    sonarUnaVez(sLlave);
    // Without a key model no tween would complete and call the unlocking, so it is called here.
    if (!llave) {
        desbloquearPuerta();
        return;
    }
    tween::moveLocalY(*llave, kLlaveDentro, kPaso);
    tween::turnBy(*llave, kGiroLlave, kPaso).setDelay(kPaso);
    tween::moveLocalY(*llave, kLlaveAbajo, kPaso)
        .setDelay(2 * kPaso)
        .onComplete(this, &manejadorCofre::desbloquearPuerta);
}
