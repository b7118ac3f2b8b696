/*
 * Runs a row of levers as a single pass from first to last, with palancaActual serving both as the
 * next index and as the count of levers moved. subirPalanca and bajarPalanca go through mover,
 * whose tween ends in liberar; once the count is full, liberar schedules comprobar. That either
 * resets the row or saves the flag and schedules resolver, which opens the drawer. start rebuilds
 * the opened state straight from the store.
 */
#include "game/locks/manejadorCajaSecuencial.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCajaSecuencial, t) {
    using C = manejadorCajaSecuencial;
    t.field("sonido", &C::sonido);
    t.field("palancas", &C::palancas);
    t.field("sensores", &C::sensores);
    t.field("palancaActual", &C::palancaActual);
    t.field("resuelto", &C::resuelto);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("Gaveta", &C::Gaveta);
    t.field("sPalanca", &C::sPalanca);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.op("subirPalanca", &C::subirPalanca);
    t.op("bajarPalanca", &C::bajarPalanca);
    t.op("liberar", &C::liberar);
    t.op("repSonidoPalanca", &C::repSonidoPalanca);
    t.op("comprobar", &C::comprobar);
    t.op("reiniciar", &C::reiniciar);
    t.op("resolver", &C::resolver);
}

void manejadorCajaSecuencial::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!resuelto) return;
    if (contenido) contenido->setActive(true);
    if (Gaveta) {
        engine::Vec3 p = Gaveta->localPosition();
        // Only Z is replaced, so the drawer keeps its own X and Y; it is the same depth that
        // resolver's tween ends at.
        p.z = kGavetaAbierta;
        Gaveta->setLocalPosition(p);
    }
}

// With the row already full, an up press resets it at once instead of moving a lever; bajarPalanca
// does nothing in that state.
void manejadorCajaSecuencial::subirPalanca() {
    if (palancaActual >= cantidad()) {
        reiniciar();
        return;
    }
    mover(-kPaso);
}

void manejadorCajaSecuencial::bajarPalanca() {
    if (palancaActual >= cantidad()) return;
    mover(kPaso);
}

void manejadorCajaSecuencial::mover(float grados) {
    const auto& palanca = palancas[static_cast<size_t>(palancaActual)];
    // Counted before the null test, so an empty slot uses up its press and the next press reaches
    // the lever after it.
    ++palancaActual;
    if (!palanca) return;
    // A lever still snapping back is put at rest first: a turn added to a lever halfway back
    // would leave it between two positions, where no sensor finds it.
    engine::tween::kill(*palanca, true);
    // The turn is relative: from the rest angle of -30 an up press ends at -60 and a down press at
    // 0.
    engine::tween::turnBy(*palanca, {grados, 0, 0}, kDuracionPaso)
        .setEase(engine::Ease::OutBack)
        .onStart(this, &manejadorCajaSecuencial::repSonidoPalanca)
        .onComplete(this, &manejadorCajaSecuencial::liberar);
}

// Also runs after every snap back, where the count of 0 keeps it from scheduling a check. The test
// for a non-empty row is needed because 0 == 0 would otherwise pass.
void manejadorCajaSecuencial::liberar() {
    if (palancaActual == cantidad() && cantidad() > 0)
        invoke(&manejadorCajaSecuencial::comprobar, kRetrasoComprobar);
}

void manejadorCajaSecuencial::repSonidoPalanca() {
    if (sPalanca && sonido) sonido->playOneShot(sPalanca, kVolumenPalanca);
}

void manejadorCajaSecuencial::comprobar() {
    // A check belongs to a full row: one still due from a row already reset would otherwise
    // snap back the levers of the next try.
    if (resuelto || palancaActual < cantidad()) return;
    if (!sensorPosicion::todosActivos(*this, sensores)) {
        reiniciar();
        return;
    }
    if (contenido) contenido->setActive(true);
    // Without a key nothing is saved, and the box starts closed at the next load.
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (sonido) sonido->play();
    resuelto = true;
    log("Caja Resueltos");
    invoke(&manejadorCajaSecuencial::resolver, kRetrasoResolver);
}

void manejadorCajaSecuencial::reiniciar() {
    // The count goes back to 0 before the tweens start, so their liberar callbacks find no full
    // row.
    palancaActual = 0;
    for (const auto& palanca : palancas) {
        if (!palanca) continue;
        engine::tween::kill(*palanca);
        // An absolute angle, unlike the turn in mover, so levers tipped up and levers tipped down
        // come back to the same rest.
        engine::tween::rotateLocal(*palanca, kReposo, kDuracionReinicio)
            .setEase(engine::Ease::OutBounce)
            .onComplete(this, &manejadorCajaSecuencial::liberar);
    }
}

void manejadorCajaSecuencial::resolver() {
    if (Gaveta)
        engine::tween::moveLocalZ(*Gaveta, kGavetaAbierta, kDuracionGaveta)
            .setEase(engine::Ease::OutBounce);
}
