/*
 * Plays the answers of a door with a card, a lever and a screen as tweens that are all created at
 * once and kept in step by their delays alone. On success they lead to desbloquear, which opens
 * the way, and then to abrir, which leaves the view. Both refused cards go through rechazar, which
 * saves nothing. start rebuilds the open look from the store, which this code reads but does not
 * write.
 */
#include "game/mechanisms/manejadorPuertaBunker.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPuertaBunker, t) {
    using C = manejadorPuertaBunker;
    t.field("sonido", &C::sonido);
    t.field("palanca", &C::palanca);
    t.field("tarjetaMorada", &C::tarjetaMorada);
    t.field("tarjetaVerde", &C::tarjetaVerde);
    t.field("pantalla", &C::pantalla);
    t.field("colorInicial", &C::colorInicial);
    t.field("abierto", &C::abierto);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("desbloqueado", &C::desbloqueado);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("sDesbloquear", &C::sDesbloquear);
    t.field("sPalanca", &C::sPalanca);
    t.field("regresar", &C::regresar);
    t.field("esIzquierda", &C::esIzquierda);
    t.op("abrir", &C::abrir);
    t.op("desbloquear", &C::desbloquear);
    t.op("repSPalanca", &C::repSPalanca);
    t.op("encenderluz", &C::encenderluz);
    t.op("animarAbierto", &C::animarAbierto);
    t.op("animarCerrado", &C::animarCerrado);
    t.op("animarVerde", &C::animarVerde);
    t.op("animarMorada", &C::animarMorada);
}

using namespace engine;

namespace {
struct Poses {
    Vec3 tirada, reposo;
};
constexpr Poses kIzquierda{{0, -13, -170}, {1, -11, -81}};
constexpr Poses kDerecha{{0, 0, 90}, {0, 0, 0}};
constexpr Color kNegro{0, 0, 0, 1};
constexpr float kParpadeo = 0.125f;
}  // namespace

void manejadorPuertaBunker::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    // Replaces whatever the field held with the renderer on this object; the result may be empty,
    // so later uses check it.
    pantalla = object().getComponent<MeshRenderer>();
    // Read before the open material can be put on below, because the blinks in animarCerrado
    // return to this colour.
    if (pantalla && pantalla->sharedMaterial()) colorInicial = pantalla->sharedMaterial()->color;
    desbloqueado = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!desbloqueado) return;
    if (volumenAbierto) volumenAbierto->setActive(true);
    if (Ref<Object>& t = tarjetaPropia()) {
        t->setActive(true);
        // A duration of 0 puts the card in its place without a slide.
        tween::moveLocalY(*t, kTarjetaPuesta, 0);
    }
    if (pantalla && abierto) pantalla->setSharedMaterial(abierto);
}

void manejadorPuertaBunker::abrir() {
    if (regresar) regresar->regresar();
}

void manejadorPuertaBunker::desbloquear() {
    if (volumenAbierto) volumenAbierto->setActive(true);
    invoke(&manejadorPuertaBunker::abrir, kRetrasoAbrir);
    encenderluz();
}

void manejadorPuertaBunker::repSPalanca() {
    sonarUnaVez(sPalanca);
}

void manejadorPuertaBunker::encenderluz() {
    if (pantalla && abierto) pantalla->setSharedMaterial(abierto);
    sonarUnaVez(sDesbloquear);
}

// The card slides in until 1 s, when encenderluz runs. The lever is pulled from 1 to 2 s and goes
// back from 2 to 3 s, when desbloquear runs and calls encenderluz again. abrir follows at 4 s.
// Changing one duration means changing the delays after it.
void manejadorPuertaBunker::animarAbierto() {
    const Poses& p = esIzquierda ? kIzquierda : kDerecha;
    if (Ref<Object>& t = tarjetaPropia()) {
        t->setActive(true);
        tween::moveLocalY(*t, kTarjetaPuesta, 1)
            .setEase(Ease::InOutQuart)
            .onComplete(this, &manejadorPuertaBunker::encenderluz);
    } else {
        // Stands in for the card's one-second slide, so the screen still lights as the lever
        // starts.
        invoke(&manejadorPuertaBunker::encenderluz, 1);
    }
    if (palanca) {
        tween::rotateLocal(*palanca, p.tirada, 1)
            .setEase(Ease::InOutQuart)
            .setDelay(1)
            .onStart(this, &manejadorPuertaBunker::repSPalanca);
        tween::rotateLocal(*palanca, p.reposo, 1)
            .setEase(Ease::InOutQuart)
            .setDelay(2)
            .onComplete(this, &manejadorPuertaBunker::desbloquear);
    } else {
        // 3 s is when the lever's return would have ended, 2 s of delay plus 1 s of turning.
        invoke(&manejadorPuertaBunker::desbloquear, 3);
    }
}

void manejadorPuertaBunker::animarCerrado() {
    const Poses& p = esIzquierda ? kIzquierda : kDerecha;
    sonarUnaVez(sPalanca);
    if (palanca) {
        tween::rotateLocal(*palanca, p.tirada, 0.5f).setEase(Ease::InOutQuart);
        tween::rotateLocal(*palanca, p.reposo, 0.5f).setEase(Ease::InOutQuart).setDelay(0.6f);
    }
    if (!pantalla) return;
    for (int i = 0; i < 3; ++i) {
        // Each blink takes 0.25 s, half to black and half back. For i = 2 it starts at 1.5 s, is
        // black at 1.625 s and is back at 1.75 s.
        const float t0 = 1.0f + 0.25f * static_cast<float>(i);
        tween::color(*pantalla, kNegro, kParpadeo).setDelay(t0);
        tween::color(*pantalla, colorInicial, kParpadeo).setDelay(t0 + kParpadeo);
    }
}

void manejadorPuertaBunker::animarVerde() {
    rechazar(tarjetaVerde);
}

void manejadorPuertaBunker::animarMorada() {
    rechazar(tarjetaMorada);
}

// The card goes in until 1 s and comes out until 2 s; the lever is pulled until 2.5 s and is back
// at 3.1 s, when the screen starts to blink. The card is hidden at 3.7 s.
void manejadorPuertaBunker::rechazar(const Ref<Object>& tarjeta) {
    // A refused card always works the lever the left door's way.
    if (tarjeta) {
        tarjeta->setActive(true);
        tween::moveLocalY(*tarjeta, kTarjetaDentro, 1).setEase(Ease::InOutQuart);
        tween::moveLocalY(*tarjeta, kTarjetaFuera, 1).setEase(Ease::InOutQuart).setDelay(1);
    }
    if (palanca) {
        tween::rotateLocal(*palanca, kIzquierda.tirada, 0.5f)
            .setEase(Ease::InOutQuart)
            .setDelay(2)
            .onComplete(this, &manejadorPuertaBunker::repSPalanca);
        tween::rotateLocal(*palanca, kIzquierda.reposo, 0.5f)
            .setEase(Ease::InOutQuart)
            .setDelay(2.6f);
    }
    // The callback runs long after this call has returned, so it holds its own Ref instead of the
    // reference parameter.
    Ref<Object> carta = tarjeta;
    auto ocultar = [carta] {
        if (carta) carta->setActive(false);
    };
    if (pantalla) {
        // Six passes of 0.1 s make three blinks, and the even count ends the yoyo on the colour it
        // started from.
        tween::color(*pantalla, kNegro, 0.1f)
            .setDelay(3.1f)
            .setLoops(6, LoopType::Yoyo)
            .setOwner(*this)
            .onComplete(ocultar);
    } else if (carta) {
        // The card is already out by then, so this tween only serves as a timer: 3.1 s plus 6
        // times 0.1 s gives the same 3.7 s as the blinking screen.
        tween::moveLocalY(*carta, kTarjetaFuera, 0)
            .setDelay(3.7f)
            .setOwner(*this)
            .onComplete(ocultar);
    }
}

void manejadorPuertaBunker::sonarUnaVez(const ClipPtr& clip) {
    if (clip && sonido) sonido->playOneShot(clip);
}
