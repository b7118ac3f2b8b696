/*
 * Registers the radius as a data field and works out the sphere's shape under a given object
 * scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(SphereCollider, t) {
    t.base<Collider>();
    t.field("radius", &SphereCollider::radius);
}

VolumeShape SphereCollider::worldShape(Vec3 scale) const {
    Vec3 a = glm::abs(scale);
    VolumeShape s;
    s.kind = VolumeShape::Kind::Sphere;
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = std::abs(radius) * std::max({a.x, a.y, a.z});
    s.offset = scaledCenter(scale);
    return s;
}

}  // namespace engine
