/*
 * Opens a door by sliding, turning and pushing on a key model, then swaps the door's volume for
 * the garage's in abrirPuerta. animando is raised when the opening starts and lowered by that last
 * step.
 */
#include "game/mechanisms/manejadorPuertaGarage.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPuertaGarage, t) {
    using C = manejadorPuertaGarage;
    t.base<puertaItem>();
    t.field("sCerrado", &C::sCerrado);
    t.field("sAbrir", &C::sAbrir);
    t.field("Manecilla", &C::Manecilla);
    t.field("volumenGaraje", &C::volumenGaraje);
    t.field("volumenPuerta", &C::volumenPuerta);
    t.field("llave", &C::llave);
    t.readsKey(C::kLlave);
    t.needsKey(C::kLlave);
    t.showsObject("volumenGaraje");
    t.op("repSonidoAbrir", &C::repSonidoAbrir);
    t.op("abrirPuerta", &C::abrirPuerta);
    t.op("animarCerrado", &C::animarCerrado);
}

using namespace engine;

namespace {
constexpr float kLlaveDentro = 0;       // local X of the key in the lock
constexpr float kLlaveGirada = -0.07f;  // local X once it has turned and slid on
constexpr Vec3 kGiroLlave{0, 360, 0};
constexpr Vec3 kSacudida{12, 0, 0};
constexpr float kPaso = 1;  // each of the key's three moves
}  // namespace

void manejadorPuertaGarage::repSonidoAbrir() {
    sonarUnaVez(sAbrir);
}

// Both ways through animarAbierto must end here, since this is where the flag they raised is
// cleared.
void manejadorPuertaGarage::abrirPuerta() {
    mostrar(volumenGaraje, true);
    mostrar(volumenPuerta, false);
    mostrar(llave, false);
    animando = false;
}

void manejadorPuertaGarage::animarCerrado() {
    sacudir(Manecilla, 1, kSacudida, sCerrado);
}

void manejadorPuertaGarage::animarAbierto() {
    // Comes before the flag, the sound and the tweens, so a held opening leaves all of them
    // untouched.
    if (retenerApertura()) return;
    animando = true;
    if (!llave) {
        repSonidoAbrir();
        abrirPuerta();
        return;
    }
    mostrar(llave, true);
    // The key reaches X 0 at 1 s, turns fully until 2 s with the opening sound at the start of the
    // turn, and slides to -0.07 by 3 s, when the door opens.
    tween::moveLocalX(*llave, kLlaveDentro, kPaso);
    tween::turnBy(*llave, kGiroLlave, kPaso)
        .setDelay(kPaso)
        .onStart(this, &manejadorPuertaGarage::repSonidoAbrir);
    tween::moveLocalX(*llave, kLlaveGirada, kPaso)
        .setDelay(2 * kPaso)
        .onComplete(this, &manejadorPuertaGarage::abrirPuerta);
}
