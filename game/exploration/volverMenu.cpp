/*
 * Hands the change to the EMENU scene, through black, to the runtime's scene fade service.
 */
#include "game/exploration/volverMenu.h"

#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"

REFUGIO_COMPONENT(volverMenu, t) {
    t.op("volver", &volverMenu::volver);
}

void volverMenu::volver() {
    runtime().service<engine::SceneFade>().fade("EMENU", engine::Color::black(), kVelocidad);
}
