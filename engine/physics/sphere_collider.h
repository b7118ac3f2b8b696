#pragma once

#include "engine/physics/collider.h"

namespace engine {

// Stays round under uneven scale: the radius follows the largest scale axis.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    VolumeShape worldShape(Vec3 scale) const override;
};

}  // namespace engine
