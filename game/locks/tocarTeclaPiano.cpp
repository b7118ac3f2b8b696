/*
 * Registers the piano key by leaving its whole declaration to declararTecla.
 */
#include "game/locks/tocarTeclaPiano.h"

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(tocarTeclaPiano, t) {
    declararTecla(t);
}
