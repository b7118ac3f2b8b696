/*
 * Plays the fuse box's opening partly on delays and partly as a chain. The key's slide, its turn
 * and the door's swing are queued together; the door's completion then starts AnularCircuito, and
 * the end of its text reveal calls apagarLuz, so the lamp goes out last. restaurar sets the same
 * end at once, and animarCerrado leaves the state as it was.
 */
#include "game/containers/manejadorCajaFusibles.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCajaFusibles, t) {
    using C = manejadorCajaFusibles;
    t.base<contenedorItem>();
    t.field("sonido", &C::sonido);
    t.field("puerta", &C::puerta);
    t.field("llave", &C::llave);
    t.field("voltaje", &C::voltaje);
    t.field("luz", &C::luz);
    t.field("apagado", &C::apagado);
    t.field("sCerrado", &C::sCerrado);
    t.field("sInsertar", &C::sInsertar);
    t.field("sGirar", &C::sGirar);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("repSonidoGirar", &C::repSonidoGirar);
    t.op("animarCerrado", &C::animarCerrado);
    t.op("apagarLuz", &C::apagarLuz);
    t.op("AnularCircuito", &C::AnularCircuito);
}

using namespace engine;

namespace {
constexpr float kLlaveX = 0.0781f;  // the key fully in the lock
constexpr Vec3 kGiroPuerta{0.001f, 155, 0.001f};
// Two whole turns, so the key ends at the angle it began with and restaurar needs only its
// position.
constexpr Vec3 kGiroLlave{0, 720, 0};
constexpr Vec3 kTrabaPuerta{0, 0.4f, 0};
constexpr float kDuracionRevelar = 2;
}  // namespace

void manejadorCajaFusibles::restaurar() {
    mostrar(llave, true);
    if (llave) tween::moveLocalX(*llave, kLlaveX, 0);
    apagarLuz();
    if (voltaje) voltaje->text = kSinVoltaje;
    // An absolute angle, while animarAbierto turns by the same amounts: the two agree for a door
    // whose closed local angles are zero.
    if (puerta) tween::rotateLocal(*puerta, kGiroPuerta, 0);
}

void manejadorCajaFusibles::repSonidoGirar() {
    sonarUnaVez(sGirar);
}

void manejadorCajaFusibles::animarCerrado() {
    rechazar(puerta, kTrabaPuerta, sCerrado);
}

void manejadorCajaFusibles::apagarLuz() {
    if (luz && apagado) luz->setSharedMaterial(apagado);
}

void manejadorCajaFusibles::AnularCircuito() {
    // With no read-out there is no reveal whose end could put out the lamp, so that is done
    // directly.
    if (!voltaje) {
        apagarLuz();
        return;
    }
    voltaje->richText = true;
    tween::reveal(*voltaje, kSinVoltaje, kDuracionRevelar, {.from = RevealFrom::OverShown})
        .onComplete(this, &manejadorCajaFusibles::apagarLuz);
}

void manejadorCajaFusibles::animarAbierto() {
    sonarUnaVez(sInsertar);
    mostrar(llave, true);
    if (llave) {
        // The slide runs from 0.5 to 1.5 s, the turn from 1.6 to 3.6 and the door from 4 to 6; the
        // read-out then takes until 8 s.
        tween::moveLocalX(*llave, kLlaveX, 1).setEase(Ease::InOutQuart).setDelay(0.5f);
        tween::turnBy(*llave, kGiroLlave, 2)
            .setEase(Ease::OutQuart)
            .setDelay(1.6f)
            .onStart(this, &manejadorCajaFusibles::repSonidoGirar);
    }
    // A part the scene left out is skipped; what its end would start still runs, so that the
    // box ends as a reload would show it.
    if (puerta)
        tween::turnBy(*puerta, kGiroPuerta, 2)
            .setEase(Ease::OutBack)
            .setDelay(4)
            .onComplete(this, &manejadorCajaFusibles::AnularCircuito);
    else
        AnularCircuito();
}
