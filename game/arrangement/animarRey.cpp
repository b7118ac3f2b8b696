/*
 * Starts one delayed tween of the object's local height at start.
 */
#include "game/arrangement/animarRey.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(animarRey, t) {}

void animarRey::start() {
    engine::tween::moveLocalY(object(), kAltura, kDuracion).setDelay(kRetraso);
}
