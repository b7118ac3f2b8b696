#pragma once
// Collision volumes: what the pointer clicks and what trigger volumes sense.
//
// A volume follows its object's world position, rotation and scale; the physics service
// re-reads them before every step and every cast, so volumes moved by tweens are where they
// look. An enabled volume is one whose component is enabled on an active object.

#include "engine/core/component.h"

namespace engine {

class Physics;

// A volume's shape in world units, with its centre offset from the object's origin in the
// object's rotated (but unscaled) frame.
struct VolumeShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float height = 2;        // capsule, end to end including both caps
    int axis = 1;            // capsule: 0 X, 1 Y, 2 Z
    Vec3 offset{0};
    bool operator==(const VolumeShape&) const = default;
};

class Collider : public Component {
  public:
    ~Collider() override;

    // Senses other volumes instead of blocking the pointer and bodies.
    bool isTrigger = false;
    Vec3 center{0};  // in the object's local coordinates

    // The shape as an object of world scale `scale` makes it.
    virtual VolumeShape worldShape(Vec3 scale) const = 0;
    // Enabled on an active object that is not being destroyed.
    bool enabledVolume() const;

    void onEnable() final;
    void onDisable() final;

  protected:
    Vec3 scaledCenter(Vec3 scale) const { return center * scale; }

  private:
    friend class Physics;
    Physics* physics_ = nullptr;  // set while the service knows this volume
};

}  // namespace engine
