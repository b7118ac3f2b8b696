/*
 * Clears a blocked sink through two timed chains that animarAbierto starts together: the wrench's
 * swings, ending in salir, and the falling water level, ending in quitarObjeto. The level tween
 * only changes nivelAgua; update carries that value to the liquid surface every frame. The chains
 * are matched by their delays alone, not by callbacks. restaurar skips both and just shows or
 * hides the objects as they would be left.
 */
#include "game/containers/manejadorLavamanos.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorLavamanos, t) {
    using C = manejadorLavamanos;
    t.base<contenedorItem>();
    t.field("llaves", &C::llaves);
    t.field("aguaAtascada", &C::aguaAtascada);
    t.field("llaveTuercas", &C::llaveTuercas);
    t.field("sVertir", &C::sVertir);
    t.field("sWrench", &C::sWrench);
    t.field("regresar", &C::regresar);
    t.field("nivelAgua", &C::nivelAgua);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.op("repSonidoWrench", &C::repSonidoWrench);
    t.op("salir", &C::salir);
    t.op("quitarObjeto", &C::quitarObjeto);
    t.op("repSonidoVertir", &C::repSonidoVertir);
}

using namespace engine;

namespace {
constexpr float kGiro = 0.5f;  // one swing of the wrench
// Keep this odd: a yoyo with an even number of passes would finish back at the starting rotation
// instead of the target.
constexpr int kPasadas = 3;    // there, back, there
constexpr float kDesague = 3;  // the water draining
constexpr float kRetrasoDesague = 2.2f;
}  // namespace

void manejadorLavamanos::update() {
    if (!aguaAtascada) return;
    if (auto* liquido = aguaAtascada->getComponent<LiquidSurface>())
        liquido->setFillLevel(nivelAgua);
}

// The water is hidden rather than lowered, so nivelAgua keeps its starting value here.
void manejadorLavamanos::restaurar() {
    mostrar(aguaAtascada, false);
    mostrar(llaves, true);
    mostrar(llaveTuercas, false);
}

void manejadorLavamanos::repSonidoWrench() {
    sonarUnaVez(sWrench);
}

void manejadorLavamanos::salir() {
    if (regresar) regresar->regresar();
    mostrar(llaveTuercas, false);
}

void manejadorLavamanos::quitarObjeto() {
    mostrar(aguaAtascada, false);
}

void manejadorLavamanos::repSonidoVertir() {
    mostrar(llaves, true);
    sonarUnaVez(sVertir);
}

void manejadorLavamanos::animarAbierto() {
    mostrar(llaveTuercas, true);
    // The wrench starts at 0.5 s and makes three swings of 0.5 s, so salir runs at 2 s. The branch
    // without a wrench computes the same moment, 0.5 + 0.5 * 3 = 2, and so keeps the camera's exit
    // in step with the water.
    if (llaveTuercas)
        tween::rotateLocal(*llaveTuercas, {0, 0, 0}, kGiro)
            .setLoops(kPasadas, LoopType::Yoyo)
            .setDelay(0.5f)
            .onStart(this, &manejadorLavamanos::repSonidoWrench)
            .onComplete(this, &manejadorLavamanos::salir);
    else
        invoke(&manejadorLavamanos::salir, 0.5f + kGiro * kPasadas);
    // Draining runs from 2.2 s to 5.2 s, starting 0.2 s after salir. A longer swing or more passes
    // would need a longer kRetrasoDesague, or the water would drop while the wrench is still
    // working.
    tween::to<float>(
        *this, [this] { return nivelAgua; }, [this](const float& v) { nivelAgua = v; }, 0.0f,
        kDesague)
        .setDelay(kRetrasoDesague)
        .onStart(this, &manejadorLavamanos::repSonidoVertir)
        .onComplete(this, &manejadorLavamanos::quitarObjeto);
}
