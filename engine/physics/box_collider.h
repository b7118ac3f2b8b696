#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size{1};  // edge lengths in the object's local coordinates

    VolumeShape worldShape(Vec3 scale) const override;
};

}  // namespace engine
