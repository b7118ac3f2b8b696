/*
 * Drives the tween service's global time factor from velocidadAutoA and plays the vehicle's path
 * on F.
 */
#include "game/dexterity/controlVelocidad.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/tween/path_animation.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(controlVelocidad, t) {
    t.field("velocidadAutoA", &controlVelocidad::velocidadAutoA);
    t.field("vehiculo", &controlVelocidad::vehiculo);
}

void controlVelocidad::update() {
    // Written every frame, so a change to velocidadAutoA counts from the next update; the factor
    // stays in the service until normal() resets it.
    engine::tween::service(runtime()).timeScale = velocidadAutoA;
    if (!runtime().service<engine::Input>().getKeyDown("F")) return;
    if (auto* p = vehiculo ? vehiculo->getComponent<engine::PathAnimation>() : nullptr) p->play();
}

void controlVelocidad::normal() {
    engine::tween::service(runtime()).timeScale = 1;
}
