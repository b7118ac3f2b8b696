/*
 * Runs a test station from press to verdict. start() reads the flag of the tested object and the
 * station's bar from the store; ejecutarPrueba() then works from that loaded flag alone. A pass
 * leads, once its text is typed, to the inherited bajarBarra().
 */
#include "game/mechanisms/botonPrueba.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/mechanisms/manejadorPuertaBobeda.h"

REFUGIO_COMPONENT(botonPrueba, t) {
    using C = botonPrueba;
    t.base<cerrojoBobeda>();
    t.field("sonido", &C::sonido);
    t.field("posInicial", &C::posInicial);
    t.field("pantalla", &C::pantalla);
    declararTextosApertura(t);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("ejecutarPrueba", &C::ejecutarPrueba);
}

using namespace engine;

void botonPrueba::seleccionarIdioma() {
    seleccionar();
}

void botonPrueba::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    posInicial = object().localPosition().y;
    obtenido() = runtime().store().getBool(llaveObtenido(), false);
    // The texts must be chosen before the restored screen below copies mensajeAbierto.
    seleccionarIdioma();
    // Its bar down, the station has passed: the screen shows the verdict it typed, at once.
    if (pantalla && runtime().store().getBool(manejadorPuertaBobeda::llave(barra()), false)) {
        pantalla->richText = true;
        pantalla->text = mensajeAbierto;
    }
}

void botonPrueba::ejecutarPrueba() {
    if (sonido) sonido->play();
    tween::moveLocalY(object(), posInicial - kHundir, kRecorrido);
    // The rise is timed from the press, not from the end of the sinking: down at 0.2 s, rising
    // from 0.25 s, back at 0.45 s.
    tween::moveLocalY(object(), posInicial, kRecorrido).setDelay(kReposo);
    if (!pantalla) {
        // Without a screen the bar still comes down after the 5 seconds the typing would have
        // taken.
        if (obtenido()) invoke(&botonPrueba::bajarBarra, kEscritura);
        return;
    }
    // A verdict still being typed gives way to the new one.
    tween::kill(*pantalla);
    pantalla->text.clear();
    pantalla->richText = true;
    if (obtenido()) {
        tween::reveal(*pantalla, mensajeAbierto, kEscritura).setOwner(*this).onComplete([this] {
            bajarBarra();
        });
        return;
    }
    TextMesh& p = *pantalla;
    Ref<TextMesh> ref(&p);
    tween::reveal(p, mensajeCerrado, kEscritura).setOwner(*this).onStart([ref] {
        if (ref) tween::color(*ref, Color{1, 0, 0, 1}, kEnrojecer);
    });
}
