/*
 * Runs the toy race track's solved and refused sequences as chains of tweens and timed calls. In
 * the solved one, animarAbierto starts the lid and battery, the end of the lid's closing calls
 * activarCarro, that schedules activarRotulo, and the car's last move ends in quitarAuto. The
 * refused one, animarCerrado, moves the lid alone and is guarded by animando. Each link is started
 * by the one before it, so changing one duration shifts whatever follows. The objects are
 * optional, and a missing one skips its own part without stopping the chain.
 */
#include "game/dexterity/manejadorPistaAutos.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/path_animation.h"
#include "engine/tween/tween.h"
#include "game/messages/actualizarLibreta.h"

REFUGIO_COMPONENT(manejadorPistaAutos, t) {
    using C = manejadorPistaAutos;
    t.base<contenedorItem>();
    t.field("tapadera", &C::tapadera);
    t.field("bateria", &C::bateria);
    t.field("destinoBateria", &C::destinoBateria);
    t.field("carrito", &C::carrito);
    t.field("poster", &C::poster);
    t.field("regresar", &C::regresar);
    t.field("sColocar", &C::sColocar);
    t.field("sElectrico", &C::sElectrico);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.needsKey("llaveSalvado");
    t.field("animando", &C::animando);
    t.op("liberar", &C::liberar);
    t.op("activarBateria", &C::activarBateria);
    t.op("animarCerrado", &C::animarCerrado);
    t.op("activarCarro", &C::activarCarro);
    t.op("quitarAuto", &C::quitarAuto);
    t.op("activarRotulo", &C::activarRotulo);
}

using namespace engine;

namespace {
// The two turns are relative and cancel out, -120 + 120 = 0, so the lid ends where it began.
// Change one and the other must follow.
constexpr Vec3 kAbrirTapa{-120, 0, 0};
constexpr Vec3 kCerrarTapa{120, 0, 0};
constexpr float kPosterArriba = 0.49f;  // local Y of the risen sign
constexpr float kAlPoster = 0.5f;       // the car whisked to the sign
constexpr float kSubida = 2;            // the sign rising

PathAnimation* camino(const Ref<Object>& o) {
    return o ? o->getComponent<PathAnimation>() : nullptr;
}
}  // namespace

// A race track once finished shows neither car nor sign: the sign's clue is on its page.
void manejadorPistaAutos::restaurar() {
    mostrar(carrito, false);
    mostrar(poster, false);
}

void manejadorPistaAutos::liberar() {
    animando = false;
}

void manejadorPistaAutos::activarBateria() {
    mostrar(bateria, true);
    sonarUnaVez(sColocar);
}

// The solved state is set and stored before any tween starts, so leaving during the animation does
// not lose it. With a lid, opening takes 0 to 1 s, the battery moves from 1 to 2 s, the lid closes
// from 2.2 to 3.2 s, and then the car starts.
void manejadorPistaAutos::animarAbierto() {
    resuelto = true;
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (tapadera) {
        tween::turnBy(*tapadera, kAbrirTapa, 1)
            .setEase(Ease::OutBack)
            .onStart(this, &manejadorPistaAutos::activarBateria);
        tween::turnBy(*tapadera, kCerrarTapa, 1)
            .setEase(Ease::InBack)
            .setDelay(2.2f)
            .onComplete(this, &manejadorPistaAutos::activarCarro);
    } else {
        activarBateria();
        // Without a lid there is no closing tween to call activarCarro, so a timer stands in for
        // it: 2.2 s delay + 1 s turn = 3.2 s.
        invoke(&manejadorPistaAutos::activarCarro, 3.2f);
    }
    // The delay of 1 s lets the lid finish opening before the battery moves into the compartment.
    if (bateria && destinoBateria)
        tween::moveLocal(*bateria, destinoBateria->localPosition(), 1).setDelay(1);
}

// A call during a running refusal is dropped, because overlapping relative turns would add up. The
// lid opens for 1 s, rests 0.2 s and closes by 2.2 s, when liberar accepts the next call.
void manejadorPistaAutos::animarCerrado() {
    if (animando || !tapadera) return;
    animando = true;
    tween::turnBy(*tapadera, kAbrirTapa, 1).setEase(Ease::OutBack);
    tween::turnBy(*tapadera, kCerrarTapa, 1)
        .setEase(Ease::InBack)
        .setDelay(1.2f)
        .onComplete(this, &manejadorPistaAutos::liberar);
}

void manejadorPistaAutos::activarCarro() {
    sonarUnaVez(sElectrico);
    if (auto* p = camino(carrito)) p->play();
    invoke(&manejadorPistaAutos::activarRotulo, kConduccion);
}

void manejadorPistaAutos::quitarAuto() {
    sonar();
    mostrar(carrito, false);
}

void manejadorPistaAutos::activarRotulo() {
    object().send(&actualizarLibreta::ActualizarLibreta);
    if (regresar) regresar->regresar();
    // The path must stop first, or it would go on setting the car's position against the move
    // below.
    if (auto* p = camino(carrito)) p->pause();
    // The sign's local position is the point the car is whisked to, as the track was laid out.
    if (carrito && poster)
        tween::move(*carrito, poster->localPosition(), kAlPoster)
            .setEase(Ease::Linear)
            .onComplete(this, &manejadorPistaAutos::quitarAuto);
    else
        quitarAuto();
    if (poster)
        tween::moveLocalY(*poster, kPosterArriba, kSubida).setEase(Ease::OutExpo).setDelay(0.5f);
}
