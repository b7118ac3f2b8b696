#pragma once
// A half-line in world space, as cast by picking and by components that look ahead.

#include "engine/core/math.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, -1};  // unit length

    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
