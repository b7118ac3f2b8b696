/*
 * Moves and lights one pin and reports it to the box: abrir() appends the object's name to
 * manejador->clave, then has the box judge the order at once, without waiting for the movement,
 * which only holds back this pin's next push.
 */
#include "game/locks/activarPin.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(activarPin, t) {
    using C = activarPin;
    t.field("manejador", &C::manejador);
    t.field("sonido", &C::sonido);
    t.field("esAbajo", &C::esAbajo);
    t.field("animando", &C::animando);
    t.field("luz", &C::luz);
    t.field("encendido", &C::encendido);
    t.op("abrir", &C::abrir);
    t.op("liberar", &C::liberar);
}

using namespace engine;

void activarPin::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    // guardadaAbierta() asks the store, so this works whether or not the box's start() has run
    // yet.
    if (!manejador || !manejador->guardadaAbierta()) return;
    Vec3 p = object().localPosition();
    p.y = recorrido();
    object().setLocalPosition(p);
    encender();
}

void activarPin::abrir() {
    if (animando) return;
    if (sonido) sonido->play();
    animando = true;
    tween::moveLocalY(object(), recorrido(), kDuracion).onComplete(this, &activarPin::liberar);
    encender();
    if (!manejador) return;
    // juzgarSecuencia() counts each character as a step, so the object's name must be a single
    // letter.
    manejador->clave += object().name();
    manejador->comprobar();
}

void activarPin::encender() {
    if (luz && encendido) luz->setSharedMaterial(encendido);
}
