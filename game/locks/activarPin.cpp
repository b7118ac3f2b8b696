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
}

void activarPin::abrir() {
    if (animando) return;
    if (sonido) sonido->play();
    animando = true;
    tween::moveLocalY(object(), esAbajo ? -kRecorrido : kRecorrido, kDuracion)
        .onComplete(this, &activarPin::liberar);
    if (luz && encendido) luz->setSharedMaterial(encendido);
    if (!manejador) return;
    manejador->clave += object().name();
    manejador->comprobar();
}
