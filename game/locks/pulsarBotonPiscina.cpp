/*
 * Toggles a button between two fixed depths and has the panel look at its combination after a
 * change. activar starts the movement and switches state, sound and colour at the click, while
 * comprobar follows when the movement completes.
 */
#include "game/locks/pulsarBotonPiscina.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"
#include "game/locks/ManejadorClavePiscina.h"

REFUGIO_COMPONENT(pulsarBotonPiscina, t) {
    using C = pulsarBotonPiscina;
    t.field("manejador", &C::manejador);
    t.field("activo", &C::activo);
    t.field("color", &C::color);
    t.field("sonido", &C::sonido);
    t.field("sonidoB", &C::sonidoB);
    t.op("activar", &C::activar);
    t.op("comprobar", &C::comprobar);
    t.op("cambiarVerde", &C::cambiarVerde);
    t.op("cambiarBlanco", &C::cambiarBlanco);
}

using namespace engine;

void pulsarBotonPiscina::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
}

void pulsarBotonPiscina::activar() {
    if (activo) {
        // The target is a fixed coordinate, not a step, so a click halfway in, say at 0.007, just
        // heads back to 0.008 over a fresh 0.5 s and no drift builds up.
        tween::moveLocalZ(object(), kZFuera, kDuracion)
            .onComplete(this, &pulsarBotonPiscina::comprobar);
        // The state changes before the panel is asked below, so that check already sees this
        // button as off.
        activo = false;
        if (sonido && sonidoB) sonido->playOneShot(sonidoB);
        cambiarBlanco();
        // Letting a button out is judged at once as well as when it has arrived.
        if (manejador) manejador->comprobarCombinacion();
        return;
    }
    tween::moveLocalZ(object(), kZDentro, kDuracion)
        .onComplete(this, &pulsarBotonPiscina::comprobar);
    activo = true;
    if (sonido) sonido->play();
    cambiarVerde();
}

void pulsarBotonPiscina::comprobar() {
    if (manejador) manejador->comprobarCombinacion();
}

void pulsarBotonPiscina::cambiarVerde() {
    pintar(color);
}

void pulsarBotonPiscina::cambiarBlanco() {
    pintar(Color::white());
}

void pulsarBotonPiscina::pintar(const Color& c) {
    // A button without a renderer still toggles, only without colour.
    if (auto* r = object().getComponent<MeshRenderer>()) r->material().color = c;
}
