/*
 * Reads a capsule's fields, including its axis, from scene data and scales them into a world-unit
 * shape.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/codecs.h"

namespace engine {

REFUGIO_COMPONENT(CapsuleCollider, t) {
    t.base<Collider>();
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

void FieldCodec<Axis>::read(Axis& v, const Json& j, ReadContext& ctx) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i >= 0 && i <= 2) {
            v = static_cast<Axis>(i);
            return;
        }
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "X" || s == "Y" || s == "Z") {
            v = static_cast<Axis>(s[0] - 'X');
            return;
        }
    }
    // Integers outside 0 to 2 also end here; v keeps its earlier value.
    ctx.error("expected an axis 0, 1, 2 or \"X\", \"Y\", \"Z\", found " + detail::describe(j));
}

VolumeShape CapsuleCollider::worldShape(Vec3 scale) const {
    Vec3 a = glm::abs(scale);
    int axis = static_cast<int>(direction);
    // Wraps round to the two other axes: for Y (1) these are 2 and 0.
    float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    VolumeShape s;
    s.kind = VolumeShape::Kind::Capsule;
    s.axis = axis;
    s.radius = std::abs(radius) * across;
    // Never shorter than its two caps: radius 0.5 and height 2 along Y at scale (3, 1, 1) give
    // radius 1.5 and height 3.
    s.height = std::max(std::abs(height) * a[axis], 2 * s.radius);
    s.offset = scaledCenter(scale);
    return s;
}

}  // namespace engine
