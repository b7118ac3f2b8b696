/*
 * Stores the active scene's name at start; without an active scene the stored name stays.
 */
#include "game/core/guardarPos.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(guardarPos, t) {
    t.writesKey(guardarPos::kLlave);
}

void guardarPos::start() {
    if (engine::Scene* s = runtime().activeScene()) runtime().store().setString(kLlave, s->name());
}
