/*
 * Dials digits on a rotary telephone and opens its box when the code is found. marcar adds the
 * digit, takes the animando lock and starts two tweens, the turn out and the turn back. liberar
 * ends the second one, checks the entry and gives the lock back, so digits come one at a time.
 * abrircaja opens the lid with sound and movement, while mostrarAbierto sets the same end state
 * directly.
 */
#include "game/locks/manejadorRotatorioTelefono.h"

#include <array>

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRotatorioTelefono, t) {
    using C = manejadorRotatorioTelefono;
    t.base<cerraduraCodigo>();
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("clave", &C::clave);
    t.field("claveActual", &C::claveActual);
    t.field("disco", &C::disco);
    t.field("tapa", &C::tapa);
    t.field("sMarcarLargo", &C::sMarcarLargo);
    t.field("sResolver", &C::sResolver);
    t.field("animando", &C::animando);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.op("marcarNumero", &C::marcarNumero);
    t.op("marcarNumero0", &C::marcarNumero0);
    t.op("marcarNumero1", &C::marcarNumero1);
    t.op("marcarNumero2", &C::marcarNumero2);
    t.op("marcarNumero3", &C::marcarNumero3);
    t.op("marcarNumero4", &C::marcarNumero4);
    t.op("marcarNumero5", &C::marcarNumero5);
    t.op("marcarNumero6", &C::marcarNumero6);
    t.op("marcarNumero7", &C::marcarNumero7);
    t.op("marcarNumero8", &C::marcarNumero8);
    t.op("marcarNumero9", &C::marcarNumero9);
    t.op("liberar", &C::liberar);
    t.op("abrircaja", &C::abrircaja);
}

using namespace engine;

const manejadorRotatorioTelefono::Giro& manejadorRotatorioTelefono::giro(int digito) {
    // Indexed by digit; 0 sits after 9 on the dial and runs furthest.
    static constexpr std::array<Giro, 10> kGiros{{
        {310, 0.8f, 0.9f, 1.5f},
        {65, 0.6f, 0.8f, 1.3f},
        {95, 0.6f, 0.8f, 1.3f},
        {120, 0.7f, 0.8f, 1.3f},
        {150, 0.7f, 0.9f, 1.4f},
        {180, 0.8f, 0.9f, 1.4f},
        {210, 0.8f, 0.9f, 1.5f},
        {240, 0.8f, 0.9f, 1.5f},
        {270, 0.8f, 0.9f, 1.5f},
        {290, 0.8f, 0.9f, 1.5f},
    }};
    // at throws for a digit outside the table instead of reading past it.
    return kGiros.at(static_cast<size_t>(digito));
}

// Takes any number, so the range is tested here, before the digit becomes a table index and a
// character.
void manejadorRotatorioTelefono::marcarNumero(int numero) {
    if (numero < 0 || numero > 9) {
        log("No esta seleccionado");
        return;
    }
    marcar(numero);
}

void manejadorRotatorioTelefono::marcar(int digito) {
    if (animando) return;  // dropped, not queued
    sonarUnaVez(sMarcarLargo);
    // The digit characters are consecutive, so 7 becomes '7'. It joins the entry at the press, but
    // is not checked until the dial is back.
    claveActual += static_cast<char>('0' + digito);
    // Set before the two branches, as both of them end in liberar, which clears it.
    animando = true;
    const Giro& g = giro(digito);
    if (!disco) {
        // No dial to wait for: the digit still takes as long as its turn would.
        invoke(&manejadorRotatorioTelefono::liberar, g.retraso + g.vuelta);
        return;
    }
    tween::turnBy(*disco, {0, 0, g.grados}, g.ida).setEase(Ease::OutSine);
    // Both tweens are created together, so the delay counts from the press and must not be shorter
    // than the turn out, or the two would overlap. The opposite angle brings the dial back to
    // where it began. For digit 1 the lock lasts 0.8 + 1.3 = 2.1 seconds.
    tween::turnBy(*disco, {0, 0, -g.grados}, g.vuelta)
        .setEase(Ease::Linear)
        .setDelay(g.retraso)
        .onComplete(this, &manejadorRotatorioTelefono::liberar);
}

void manejadorRotatorioTelefono::liberar() {
    // Checked before the lock is released, so the entry is judged before another digit can join
    // it.
    comprobar();
    animando = false;
}

void manejadorRotatorioTelefono::alResolver() {
    log("Caja Rotatoria Resuelto");
    abrircaja();
}

// Turns the lid to an absolute angle, so a repeated call leaves it at the same opening; the
// content is shown as the lid starts to move.
void manejadorRotatorioTelefono::abrircaja() {
    sonarUnaVez(sResolver);
    if (tapa) tween::rotateLocal(*tapa, {kTapaAbierta, 0, 0}, kDuracionTapa);
    if (contenido) contenido->setActive(true);
}

void manejadorRotatorioTelefono::mostrarAbierto() {
    if (tapa) tapa->setLocalEulerAngles({kTapaAbierta, 0, 0});
    if (contenido) contenido->setActive(true);
}
