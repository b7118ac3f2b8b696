/*
 * Registers the component without declaring fields, operations or save keys here.
 */
#include "game/core/manejadorCombinatorioColores.h"

REFUGIO_COMPONENT(manejadorCombinatorioColores, t) {}
