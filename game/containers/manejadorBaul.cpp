/*
 * Plays the trunk's opening as tweens that animarAbierto queues all together, with their delays
 * setting the order: card in at 1 s, screen and tone at 2.5, latches and card out at 3.5, lid at
 * 4. restaurar reaches the same end with zero durations and no tone. The latch and lid turns are
 * relative, so both paths count on a trunk still in its closed pose.
 */
#include "game/containers/manejadorBaul.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorBaul, t) {
    using C = manejadorBaul;
    t.base<contenedorItem>();
    t.field("tarjeta", &C::tarjeta);
    t.field("tapa", &C::tapa);
    t.field("PantallaTarjeta", &C::PantallaTarjeta);
    t.field("seguros", &C::seguros);
    t.field("contenido", &C::contenido);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.showsObject("contenido");
    t.op("esconderTarjeta", &C::esconderTarjeta);
    t.op("rsonido", &C::rsonido);
}

using namespace engine;

namespace {
constexpr Vec3 kGiroSeguro{-80, 0, 0};
constexpr Vec3 kGiroTapa{-70, 0, 0};
constexpr Color kVerde{0, 1, 0, 1};
constexpr float kTarjetaDentro = 0.28f, kTarjetaFuera = 0.38f;  // local Z
}  // namespace

void manejadorBaul::restaurar() {
    mostrar(contenido, true);
    abrirSeguros(0, 0);
    if (tapa) tween::turnBy(*tapa, kGiroTapa, 0);
    // The reader of an open trunk shows green, as the opening left it.
    if (PantallaTarjeta) tween::color(*PantallaTarjeta, kVerde, 0);
}

void manejadorBaul::esconderTarjeta() {
    mostrar(tarjeta, false);
}

void manejadorBaul::rsonido() {
    sonar();
}

void manejadorBaul::abrirSeguros(float duracion, float retraso) {
    for (auto& seguro : seguros)
        if (seguro)
            tween::turnBy(*seguro, kGiroSeguro, duracion).setEase(Ease::OutBack).setDelay(retraso);
}

void manejadorBaul::animarAbierto() {
    mostrar(contenido, true);
    mostrar(tarjeta, true);
    if (tarjeta) {
        // The card is in at 2 s, half a second before the screen reacts, and rests there until the
        // next tween draws it out from 3.5 to 5.5 s, when it is hidden.
        tween::moveLocalZ(*tarjeta, kTarjetaDentro, 1).setDelay(1);
        tween::moveLocalZ(*tarjeta, kTarjetaFuera, 2)
            .setDelay(3.5f)
            .onComplete(this, &manejadorBaul::esconderTarjeta);
    }
    // The tone hangs on this tween's start, so it sounds as the green begins and not when the
    // sequence is queued.
    if (PantallaTarjeta)
        tween::color(*PantallaTarjeta, kVerde, 1.5f)
            .setDelay(2.5f)
            .onStart(this, &manejadorBaul::rsonido);
    abrirSeguros(0.5f, 3.5f);
    if (tapa) tween::turnBy(*tapa, kGiroTapa, 2).setDelay(4);
}
