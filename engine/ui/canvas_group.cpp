/*
 * Folds the enabled canvas groups from the topmost ancestor down to an object into one state:
 * opacities multiply, and a single false flag switches the branch off for everything below.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/codecs.h"
#include "engine/core/object.h"

namespace engine {

REFUGIO_COMPONENT(CanvasGroup, t) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

GroupState applyGroups(GroupState s, const Object& o) {
    for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        s.alpha *= std::fmin(std::fmax(g->alpha, 0.0f), 1.0f);  // NaN reads as 0
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState groupStateAt(const Object& o) {
    // Recurses to the root first. Groups of 0.5 on the parent and 0.5 here give an alpha of 0.25.
    GroupState above = o.parent() ? groupStateAt(*o.parent()) : GroupState{};
    return applyGroups(above, o);
}

}  // namespace engine
