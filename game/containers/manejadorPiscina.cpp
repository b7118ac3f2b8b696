#include "game/containers/manejadorPiscina.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPiscina, t) {
    using C = manejadorPiscina;
    t.field("agua", &C::agua);
    t.field("puertaA", &C::puertaA);
    t.field("puertaB", &C::puertaB);
    t.field("panel", &C::panel);
    t.field("Pato", &C::Pato);
    t.field("Pelota", &C::Pelota);
    t.field("sonidoAgua", &C::sonidoAgua);
    t.field("sonidoPuertas", &C::sonidoPuertas);
    t.field("volumen", &C::volumen);
    t.showsObject("volumen");
    t.readsKey(C::kLlave);
    t.op("repSonidoAgua", &C::repSonidoAgua);
    t.op("repSonidoPuertas", &C::repSonidoPuertas);
    t.op("activarPiscina", &C::activarPiscina);
}

using namespace engine;

namespace {
constexpr float kAguaVacia = -2;                      // local Y of the drained water
constexpr float kJuguetes = -2.8f;                    // local Y of the toys on the pool floor
constexpr float kPuertaX = 5.8f;                      // the cover halves slid aside
constexpr float kPuertaAZ = 2.6f, kPuertaBZ = -2.6f;  // ... and apart
constexpr Vec3 kPanel{0, 0, 153};
constexpr float kVaciado = 4;
}  // namespace

void manejadorPiscina::start() {
    sonido = object().getComponent<AudioSource>();
    activada = runtime().store().getBool(kLlave, false);
    if (!activada) return;
    if (agua) tween::moveLocalY(*agua, kAguaVacia, 0);
    for (auto* p : {&puertaA, &puertaB})
        if (*p) tween::moveLocalX(**p, kPuertaX, 0);
    if (puertaA) tween::moveLocalZ(*puertaA, kPuertaAZ, 0);
    if (puertaB) tween::moveLocalZ(*puertaB, kPuertaBZ, 0);
    for (auto* j : {&Pelota, &Pato})
        if (*j) tween::moveLocalY(**j, kJuguetes, 0);
    mostrarVolumen();
    if (panel) tween::rotateLocal(*panel, kPanel, 0);
}

void manejadorPiscina::repSonidoAgua() {
    if (sonido && sonidoAgua) sonido->playOneShot(sonidoAgua);
}

void manejadorPiscina::repSonidoPuertas() {
    if (sonido && sonidoPuertas) sonido->playOneShot(sonidoPuertas);
}

void manejadorPiscina::mostrarVolumen() {
    if (volumen) volumen->setActive(true);
}

// Played again (the start key pressed once more), every move goes to where it already is:
// only the sounds are heard.
void manejadorPiscina::activarPiscina() {
    if (agua)
        tween::moveLocalY(*agua, kAguaVacia, kVaciado)
            .setEase(Ease::InOutQuad)
            .onStart(this, &manejadorPiscina::repSonidoAgua);
    else
        repSonidoAgua();
    // The toys go down with the water and the way on shows once the cover is open, as the
    // next visit would show them: the player need not leave and come back to go on.
    for (auto* j : {&Pato, &Pelota})
        if (*j) tween::moveLocalY(**j, kJuguetes, kVaciado).setEase(Ease::InOutQuad);
    if (puertaA)
        tween::moveLocalX(*puertaA, kPuertaX, 1)
            .setDelay(2)
            .onStart(this, &manejadorPiscina::repSonidoPuertas);
    else
        repSonidoPuertas();
    if (puertaB) tween::moveLocalX(*puertaB, kPuertaX, 1).setDelay(2);
    if (puertaA)
        tween::moveLocalZ(*puertaA, kPuertaAZ, 2)
            .setDelay(3)
            .onComplete(this, &manejadorPiscina::mostrarVolumen);
    else
        mostrarVolumen();
    if (puertaB) tween::moveLocalZ(*puertaB, kPuertaBZ, 2).setDelay(3);
    if (panel) tween::rotateLocal(*panel, kPanel, 2).setDelay(2);
}
