/*
 * Runs the stove as a two-state toggle driven by clicks. onClick flips abierto and starts the
 * matching sequence, which sets animando, queues overlapping tweens on the parts and leaves it to
 * liberar to clear the flag. Clicks that come before then are dropped, so the two sequences do not
 * pull the same parts towards different targets at once.
 */
#include "game/containers/controlEstufa.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(controlEstufa, t) {
    using C = controlEstufa;
    t.field("sonido", &C::sonido);
    t.field("abierto", &C::abierto);
    t.field("hornillas", &C::hornillas);
    t.field("tapadera", &C::tapadera);
    t.field("compuerta", &C::compuerta);
    t.field("volumenColocar", &C::volumenColocar);
    t.showsObject("volumenColocar");
    t.field("animando", &C::animando);
    t.op("liberar", &C::liberar);
    t.op("abrirEstufa", &C::abrirEstufa);
    t.op("cerrarEstufa", &C::cerrarEstufa);
}

using namespace engine;

void controlEstufa::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    abierto = false;
    if (volumenColocar) volumenColocar->setActive(false);
}

void controlEstufa::onClick() {
    // Checked before the flag flips: abrirEstufa and cerrarEstufa also return while busy, so a
    // flip made first would leave abierto out of step with the parts.
    if (animando) return;
    abierto = !abierto;
    if (abierto)
        abrirEstufa();
    else
        cerrarEstufa();
}

void controlEstufa::abrirEstufa() {
    if (animando) return;
    if (sonido) sonido->play();
    if (volumenColocar) volumenColocar->setActive(true);
    animando = true;
    if (hornillas) tween::moveLocalX(*hornillas, -0.45f, 2).setEase(Ease::OutBack).setDelay(0.5f);
    if (tapadera) {
        // A wobble that ends where it began, while the lid slides aside.
        tween::turnBy(*tapadera, {0, 0, -8}, 0.5f);
        tween::turnBy(*tapadera, {0, 0, 8}, 0.5f).setDelay(0.5f);
        tween::moveLocalX(*tapadera, 0.08f, 2).setDelay(0.5f);
    }
    // Stays inactive when there is no hatch, which sends alTerminar to its timed release.
    Tween ultimo;
    if (compuerta) {
        tween::moveLocalX(*compuerta, -0.084f, 0.5f);
        tween::turnBy(*compuerta, {0, 0, 20}, 1).setDelay(0.5f);
        tween::moveLocal(*compuerta, {-0.235f, 0.7f, 0}, 1.5f).setDelay(1);
        // Starts at 1.5 s and lasts 1, so it ends at 2.5 s, the value of kDuracionApertura; its
        // -20 degrees cancel the +20 before it.
        ultimo = tween::turnBy(*compuerta, {0, 0, -20}, 1).setDelay(1.5f);
    }
    alTerminar(ultimo, kDuracionApertura);
}

void controlEstufa::cerrarEstufa() {
    if (animando) return;
    if (sonido) sonido->play();
    if (volumenColocar) volumenColocar->setActive(false);
    animando = true;
    if (hornillas) tween::moveLocalX(*hornillas, -0.095f, 2).setEase(Ease::InBack).setDelay(0.5f);
    if (tapadera) tween::moveLocalX(*tapadera, -0.15f, 2).setDelay(0.5f);
    Tween ultimo;
    if (compuerta) {
        // The hatch's turns add up to nothing: it comes back square.
        tween::moveLocal(*compuerta, {0, 0.355f, 0}, 2).setDelay(1.5f);
        tween::turnBy(*compuerta, {0, 0, 30}, 1.5f).setDelay(0.5f);
        tween::turnBy(*compuerta, {0, 0, -20}, 1).setDelay(2);
        // Starts at 3 s and lasts 1, so it ends at 4 s, the value of kDuracionCierre. The hatch's
        // slide is done by 3.5 s, which makes this the tween to wait for.
        ultimo = tween::turnBy(*compuerta, {0, 0, -10}, 1).setDelay(3);
    }
    alTerminar(ultimo, kDuracionCierre);
}

// One of the two branches has to run for each sequence, or animando would stay set and later
// clicks would be ignored.
void controlEstufa::alTerminar(Tween& ultimo, float segundos) {
    if (ultimo.active())
        ultimo.onComplete(this, &controlEstufa::liberar);
    else
        invoke(&controlEstufa::liberar, segundos);
}
