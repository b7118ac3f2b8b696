/*
 * Decides whether a widget may react, looking up its canvas groups only after its own flag and
 * active state have passed.
 */
#include "engine/ui/selectable.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

REFUGIO_COMPONENT(Selectable, t) {
    t.field("interactable", &Selectable::interactable);
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupStateAt(object()).interactable;
}

}  // namespace engine
