/*
 * Registers the component with no fields, operations or save keys.
 */
#include "game/core/NewBehaviourScript.h"

REFUGIO_COMPONENT(NewBehaviourScript, t) {}
