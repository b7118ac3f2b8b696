/*
 * Opens the bottle in two stages kept apart by time alone. The corkscrew turns and rises for 1.7
 * s, and its completion hides it and plays both sounds; the compartment moves from 2 to 4 s. The
 * second stage does not wait for the first one's callback, so it also runs where there is no
 * corkscrew. restaurar sets only the end of the second stage.
 */
#include "game/containers/manejadorBotellaCorcho.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorBotellaCorcho, t) {
    using C = manejadorBotellaCorcho;
    t.base<contenedorItem>();
    t.field("compartimiento", &C::compartimiento);
    t.field("contenido", &C::contenido);
    t.field("sacacorchos", &C::sacacorchos);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.showsObject("contenido");
    t.field("sCorcho", &C::sCorcho);
    t.op("repSonidoCorcho", &C::repSonidoCorcho);
    t.op("quitarSacacorchos", &C::quitarSacacorchos);
}

using namespace engine;

namespace {
constexpr float kCompartimientoArriba = 0.627f;  // local Y
constexpr float kSacacorchosFuera = 1.84f;       // local Y, the cork drawn
// Shorter than the compartment's delay of 2 s, which leaves 0.3 s between the pop and the rise.
constexpr float kDuracionSacar = 1.7f;
constexpr Vec3 kGiroSacacorchos{0, 720, 0};
}  // namespace

void manejadorBotellaCorcho::restaurar() {
    if (compartimiento) tween::moveLocalY(*compartimiento, kCompartimientoArriba, 0);
    mostrar(contenido, true);
}

void manejadorBotellaCorcho::repSonidoCorcho() {
    sonarUnaVez(sCorcho);
}

void manejadorBotellaCorcho::quitarSacacorchos() {
    mostrar(sacacorchos, false);
    sonar();
    repSonidoCorcho();
}

void manejadorBotellaCorcho::animarAbierto() {
    mostrar(sacacorchos, true);
    if (sacacorchos) {
        // The lift below has the same duration, so the corkscrew is at its full height when this
        // completion hides it.
        tween::turnBy(*sacacorchos, kGiroSacacorchos, kDuracionSacar)
            .onComplete(this, &manejadorBotellaCorcho::quitarSacacorchos);
        tween::moveLocalY(*sacacorchos, kSacacorchosFuera, kDuracionSacar);
    }
    mostrar(contenido, true);
    if (compartimiento)
        tween::moveLocalY(*compartimiento, kCompartimientoArriba, 2)
            .setEase(Ease::OutBack)
            .setDelay(2);
}
