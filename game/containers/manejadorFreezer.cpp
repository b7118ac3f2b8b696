/*
 * Brings a freezer to its open state by two routes that must end in the same pose: animarAbierto
 * plays the change over time, while restaurar applies it at once with zero-length turns. Both use
 * abrir for what is shown and hidden, and the same two turn constants for latch and lid. The turns
 * are relative, so each route expects to start from the closed pose.
 */
#include "game/containers/manejadorFreezer.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorFreezer, t) {
    using C = manejadorFreezer;
    t.base<contenedorItem>();
    t.field("tapa", &C::tapa);
    t.field("candado", &C::candado);
    t.field("seguro", &C::seguro);
    t.field("sCerrado", &C::sCerrado);
    t.field("sAbrir", &C::sAbrir);
    t.field("sPuerta", &C::sPuerta);
    t.field("contenido", &C::contenido);
    t.field("regresar", &C::regresar);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.showsObject("contenido");
    t.op("repSonidoAbrir", &C::repSonidoAbrir);
    t.op("repSonidoPuerta", &C::repSonidoPuerta);
    t.op("animarCerrado", &C::animarCerrado);
}

using namespace engine;

namespace {
constexpr Vec3 kGiroSeguro{0, 0, 160};
constexpr Vec3 kGiroTapa{0, 0, 60};
constexpr Vec3 kTrabaCandado{10, 0, 0};
}  // namespace

void manejadorFreezer::abrir() {
    mostrar(contenido, true);
    mostrar(candado, false);
}

void manejadorFreezer::restaurar() {
    abrir();
    if (seguro) tween::turnBy(*seguro, kGiroSeguro, 0);
    if (tapa) tween::turnBy(*tapa, kGiroTapa, 0);
}

void manejadorFreezer::repSonidoAbrir() {
    sonarUnaVez(sAbrir);
}

void manejadorFreezer::repSonidoPuerta() {
    sonarUnaVez(sPuerta);
}

void manejadorFreezer::animarCerrado() {
    rechazar(candado, kTrabaCandado, sCerrado);
}

void manejadorFreezer::animarAbierto() {
    if (regresar) regresar->regresar();
    abrir();
    repSonidoAbrir();
    if (seguro) tween::turnBy(*seguro, kGiroSeguro, 1).setEase(Ease::InOutQuad).setDelay(0.5f);
    // The latch turns from 0.5 s to 1.5 s, which is when the lid starts; the lid then takes until
    // 3.5 s. Changing the latch's delay or duration means moving the lid's delay too. The door
    // sound hangs on the lid's start, so it follows that delay by itself.
    if (tapa)
        tween::turnBy(*tapa, kGiroTapa, 2)
            .setEase(Ease::InOutQuad)
            .setDelay(1.5f)
            .onStart(this, &manejadorFreezer::repSonidoPuerta);
}
