/*
 * Registers the component by name alone, with nothing to configure.
 */
#include "game/core/activarAuto.h"

REFUGIO_COMPONENT(activarAuto, t) {}
