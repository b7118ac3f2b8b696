/*
 * Decides on awake by counting tagged objects: its own makes 1, so 2 means another is present.
 */
#include "game/core/persitente.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

REFUGIO_COMPONENT(persitente, t) {}

void persitente::awake() {
    if (runtime().findAllWithTag(kEtiqueta).size() > 1) {
        // Going anyway: nothing to keep alive.
        object().destroy();
        return;
    }
    object().dontDestroyOnLoad();
}
