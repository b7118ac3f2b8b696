/*
 * Plays the duct scene from one decision in start(): the saved key leads to botarEscoba(), its
 * absence to MostrarMensaje(). botarEscoba() launches its tweens together and spaces them by their
 * delays; the callbacks of the car's slide play the sounds, and the end of the broom's fall calls
 * regresar(), which fades to the corridor.
 */
#include "game/dexterity/manejadorCarroJuguete.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/messages/Mensaje.h"

REFUGIO_COMPONENT(manejadorCarroJuguete, t) {
    using C = manejadorCarroJuguete;
    t.field("carrito", &C::carrito);
    t.field("escoba", &C::escoba);
    t.field("destinoCarro", &C::destinoCarro);
    t.field("sCarro", &C::sCarro);
    t.field("sEscoba", &C::sEscoba);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.needsKey("llaveSalvado");
    t.op("MostrarMensaje", &C::MostrarMensaje);
    t.op("repSonidoCarro", &C::repSonidoCarro);
    t.op("repSonidoEscoba", &C::repSonidoEscoba);
    t.op("regresar", &C::regresar);
    t.op("botarEscoba", &C::botarEscoba);
}

using namespace engine;

namespace {
constexpr float kCarrera = 1.5f;
constexpr Vec3 kEscobaTambalea{0, 90, 1};
constexpr Vec3 kEscobaCaida{0, 90, 45};
constexpr float kVelocidadFundido = 3;
}  // namespace

void manejadorCarroJuguete::start() {
    sonido = object().getComponent<AudioSource>();
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (resuelto)
        invoke(&manejadorCarroJuguete::botarEscoba, kEsperaCarro);
    else
        invoke(&manejadorCarroJuguete::MostrarMensaje, kEsperaMensaje);
}

// A missing source or clip only costs the sound; the rest of the scene goes on.
void manejadorCarroJuguete::sonarUnaVez(const ClipPtr& clip) {
    if (sonido && clip) sonido->playOneShot(clip);
}

void manejadorCarroJuguete::MostrarMensaje() {
    if (auto* m = object().getComponent<Mensaje>()) m->Interactuar();
}

void manejadorCarroJuguete::repSonidoCarro() {
    sonarUnaVez(sCarro);
}

void manejadorCarroJuguete::repSonidoEscoba() {
    sonarUnaVez(sEscoba);
}

void manejadorCarroJuguete::regresar() {
    runtime().service<SceneFade>().fade(kPasillo, Color::black(), kVelocidadFundido);
}

void manejadorCarroJuguete::botarEscoba() {
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
    if (carrito && destinoCarro) {
        // In seconds from here, the car slides from 0 to 1.5 and turns from 0.5 to 1, so the
        // broom's sound comes at 1.5, while the broom is already falling.
        tween::move(*carrito, destinoCarro->position(), kCarrera)
            .setEase(Ease::OutBack)
            .onStart(this, &manejadorCarroJuguete::repSonidoCarro)
            .onComplete(this, &manejadorCarroJuguete::repSonidoEscoba);
        tween::rotateLocal(*carrito, destinoCarro->eulerAngles(), 0.5f)
            .setEase(Ease::OutBack)
            .setDelay(0.5f);
    }
    // The scene must be left even when a part is missing: nothing else leads out of it.
    if (!escoba) {
        // 2.9 s is when the broom's fall would have ended, 0.9 of delay plus 2 of turning, so the
        // scene lasts the same without a broom.
        invoke(&manejadorCarroJuguete::regresar, 2.9f);
        return;
    }
    // The wobble ends at 0.8 s and the fall starts at 0.9, so the two rotations of the same object
    // do not overlap.
    tween::rotateLocal(*escoba, kEscobaTambalea, 0.2f).setEase(Ease::OutBack).setDelay(0.6f);
    tween::rotateLocal(*escoba, kEscobaCaida, 2)
        .setEase(Ease::OutBounce)
        .setDelay(0.9f)
        .onComplete(this, &manejadorCarroJuguete::regresar);
}
