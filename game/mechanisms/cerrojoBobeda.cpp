/*
 * Carries out the reward of a solved vault puzzle. bajarBarra() starts the camera's flight and,
 * without waiting for it, tells the door which bar to lower.
 */
#include "game/mechanisms/cerrojoBobeda.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/mechanisms/manejadorPuertaBobeda.h"

REFUGIO_COMPONENT(cerrojoBobeda, t) {
    using C = cerrojoBobeda;
    t.field("Bobeda", &C::Bobeda);
    t.field("nodoSeguridad", &C::nodoSeguridad);
    t.op("viajarNodo", &C::viajarNodo);
    t.op("bajarBarra", &C::bajarBarra);
}

void cerrojoBobeda::viajarNodo() {
    engine::Camera* camara = engine::Camera::main(runtime());
    if (!camara || !nodoSeguridad) return;
    engine::tween::move(camara->object(), nodoSeguridad->position(), kViaje);
}

void cerrojoBobeda::bajarBarra() {
    viajarNodo();
    // Reached even when viajarNodo() found no camera or viewpoint, so the bar does not depend on
    // the flight.
    if (Bobeda) Bobeda->animarBarrar(barra());
}
