/*
 * Slides the two leaves of a sideboard along their local X. A leaf finds its sideboard through
 * de() and calls one of the four operations, which all end in deslizar(), where the sound is
 * played and the tween started. Opening one leaf also closes the other, so a single opening passes
 * through deslizar() twice.
 */
#include "game/exploration/manejadorCredenza.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorCredenza, t) {
    t.field("sonido", &manejadorCredenza::sonido);
    t.field("PuertaIzquierda", &manejadorCredenza::PuertaIzquierda);
    t.field("PuertaDerecha", &manejadorCredenza::PuertaDerecha);
    t.op("abrirIzquierda", &manejadorCredenza::abrirIzquierda);
    t.op("cerrarIzquierda", &manejadorCredenza::cerrarIzquierda);
    t.op("abrirDerecha", &manejadorCredenza::abrirDerecha);
    t.op("cerrarDerecha", &manejadorCredenza::cerrarDerecha);
}

manejadorCredenza* manejadorCredenza::de(const engine::Component& hoja) {
    engine::Object* padre = hoja.object().parent();
    manejadorCredenza* credenza = padre ? padre->getComponent<manejadorCredenza>() : nullptr;
    if (!credenza) hoja.log("La puerta " + hoja.object().name() + " no tiene credenza");
    return credenza;
}

void manejadorCredenza::start() {
    if (!sonido) sonido.reset(object().getComponent<engine::AudioSource>());
}

void manejadorCredenza::deslizar(const engine::Ref<engine::Object>& hoja, float x) {
    // Played before the null check, so an unassigned leaf is still heard.
    if (sonido) sonido->play();
    if (!hoja) return;
    // One movement per leaf: a new one takes over from wherever the leaf is.
    engine::tween::kill(*hoja);
    engine::tween::moveLocalX(*hoja, x, kDuracion);
}

void manejadorCredenza::abrirIzquierda() {
    // The left leaf goes to -0.35 while the right one goes to -0.5. Closing never opens the other
    // leaf, so the two calls cannot chase each other.
    deslizar(PuertaIzquierda, kIzquierdaAbierta);
    cerrarDerecha();
}

void manejadorCredenza::cerrarIzquierda() {
    deslizar(PuertaIzquierda, kIzquierdaCerrada);
}

void manejadorCredenza::abrirDerecha() {
    deslizar(PuertaDerecha, kDerechaAbierta);
    cerrarIzquierda();
}

void manejadorCredenza::cerrarDerecha() {
    deslizar(PuertaDerecha, kDerechaCerrada);
}
