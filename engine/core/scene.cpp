/*
 * Rebuilds the list of a scene's top-level objects on each call.
 */
#include "engine/core/scene.h"

#include "engine/core/object.h"

namespace engine {

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent() && !o->destroying()) out.push_back(o.get());
    // Borrowed pointer: the scene keeps ownership.
    return out;
}

}  // namespace engine
