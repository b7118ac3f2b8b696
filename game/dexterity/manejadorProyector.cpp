/*
 * Turns and resizes a projected decal every frame, according to four flags that stay true for as
 * long as the matching control is held. The flags are read here and set from outside.
 */
#include "game/dexterity/manejadorProyector.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

REFUGIO_COMPONENT(manejadorProyector, t) {
    using C = manejadorProyector;
    t.field("decal", &C::decal);
    t.field("rotarIzquierda", &C::rotarIzquierda);
    t.field("rotarDerecha", &C::rotarDerecha);
    t.field("zoomIn", &C::zoomIn);
    t.field("zoomOut", &C::zoomOut);
    t.op("comprobar", &C::comprobar);
}

void manejadorProyector::update() {
    if (!decal) return;
    // Scaling by the frame time keeps the speed independent of frame rate: at 0.02 s a frame turns
    // 35 * 0.02 = 0.7 degrees and resizes by 0.01.
    const float dt = runtime().time().delta;
    engine::Object& o = decal->object();
    // No limits: the picture turns round and round, and may shrink to nothing and past it.
    float giro = 0;
    // Opposite flags held together cancel out, leaving giro at 0 and the rotation untouched.
    if (rotarIzquierda) giro += kGiro * dt;
    if (rotarDerecha) giro -= kGiro * dt;
    if (giro != 0) o.setLocalRotation(o.localRotation() * engine::quatFromEuler({0, 0, giro}));
    if (zoomIn) {
        decal->width += kTamano * dt;
        decal->height += kTamano * dt;
    }
    if (zoomOut) {
        decal->width -= kTamano * dt;
        decal->height -= kTamano * dt;
    }
}
