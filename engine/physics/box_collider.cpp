/*
 * Registers the box's scene fields and turns its size into world-unit half extents.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(BoxCollider, t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size);
}

VolumeShape BoxCollider::worldShape(Vec3 scale) const {
    VolumeShape s;
    s.kind = VolumeShape::Kind::Box;
    // The absolute value keeps extents non-negative under mirroring: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size * scale) * 0.5f;
    s.offset = scaledCenter(scale);
    return s;
}

}  // namespace engine
