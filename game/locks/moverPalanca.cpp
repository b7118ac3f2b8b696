/*
 * Runs a lever's throw and its fall as two turns that share the panel's animando flag. onClick
 * takes the flag and adds the lever's name to the panel's entry, and liberar has the panel judge
 * and then release. regresar turns the lever back and ends in liberarSolo, which releases without
 * judging.
 */
#include "game/locks/moverPalanca.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(moverPalanca, t) {
    using C = moverPalanca;
    t.field("sonido", &C::sonido);
    t.field("manejador", &C::manejador);
    t.field("activo", &C::activo);
    t.field("sDevolver", &C::sDevolver);
    t.op("liberar", &C::liberar);
    t.op("liberarSolo", &C::liberarSolo);
    t.op("regresar", &C::regresar);
    t.op("repSonidoDevolver", &C::repSonidoDevolver);
}

using namespace engine;

using C = manejadorCircuitos;

void moverPalanca::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
}

void moverPalanca::onClick() {
    // A lever on no panel has nothing to judge it and stays as it is.
    if (activo || !manejador || manejador->animando) return;
    activo = true;
    manejador->animando = true;
    // The name goes in at the click, so the entry already includes this lever when liberar asks
    // for the judging.
    manejador->claveActual += object().name();
    tween::turnBy(object(), {0, 0, C::kGiroPalanca}, C::kDuracionPalanca)
        .setEase(Ease::InOutBack)
        .onComplete(this, &moverPalanca::liberar);
}

void moverPalanca::liberar() {
    if (manejador) {
        manejador->comprobar();
        manejador->liberar();
    }
    if (sonido) sonido->play();
}

void moverPalanca::regresar() {
    if (manejador) manejador->animando = true;
    // The same angle as the throw with its sign reversed, so the two turns cancel out.
    tween::turnBy(object(), {0, 0, -C::kGiroPalanca}, C::kDuracionPalanca)
        .setEase(Ease::InOutBack)
        .onComplete(this, &moverPalanca::liberarSolo);
}

void moverPalanca::liberarSolo() {
    if (manejador) manejador->liberar();
    activo = false;
    repSonidoDevolver();
}

void moverPalanca::repSonidoDevolver() {
    if (sonido && sDevolver) sonido->playOneShot(sDevolver);
}
