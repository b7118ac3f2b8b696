/*
 * Schedules a fade-in and a delayed fade-out together at each activation; the end of the first
 * starts sound and pencil, the end of the second deactivates the object.
 */
#include "game/core/animador.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

REFUGIO_COMPONENT(animador, t) {
    t.field("sonido", &animador::sonido);
    t.field("anim", &animador::anim);
    t.op("animacion", &animador::animacion);
    t.op("finAnimacion", &animador::finAnimacion);
}

void animador::buscar() {
    // Only empty references are looked up, so one already set is kept.
    if (!sonido) sonido.reset(object().getComponent<engine::AudioSource>());
    if (!anim) anim.reset(object().getComponent<engine::Animator>());
}

void animador::start() {
    buscar();
}

void animador::onEnable() {
    using namespace engine;
    auto* imagen = object().getComponent<Image>();
    // Without an image neither tween exists, so animacion and finAnimacion are not scheduled and
    // the object stays active.
    if (!imagen) return;
    // Played again from the start, whatever was left of an interrupted run.
    tween::kill(*imagen);
    tween::fade(*imagen, 1, kEntrada).onComplete(this, &animador::animacion);
    // The delay keeps the two fades apart: the first ends at 0.3 s, this one runs from 2.5 to 3.0
    // s.
    tween::fade(*imagen, 0, kSalida)
        .setDelay(kInicioSalida)
        .onComplete(this, &animador::finAnimacion);
}

void animador::animacion() {
    buscar();
    if (sonido) sonido->play();
    if (anim) anim->setTrigger(kDisparador);
}

void animador::finAnimacion() {
    object().setActive(false);
}
