/*
 * Turns a click into one tween. `animando` locks out further clicks from the start of the turn
 * until terminar, which unlocks first and then lets the derived class run its check.
 */
#include "game/arrangement/giroPaso.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(giroPaso, t) {
    t.field("sonido", &giroPaso::sonido);
    t.field("animando", &giroPaso::animando);
}

void giroPaso::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
}

void giroPaso::onClick() {
    if (animando) return;
    animando = true;
    if (sonido) sonido->play();
    const Paso& p = paso();
    engine::tween::turnBy(object(), p.grados, p.duracion)
        .setEase(p.ease)
        .setOwner(*this)
        .onComplete([this] { terminar(); });
}

void giroPaso::terminar() {
    animando = false;
    comprobarManejador();
}
