#pragma once
// The camera the player looks through. It looks along its object's local -Z with Y up.
//
// Screen points are pixels with the origin at the top-left corner, as the Input service gives
// the pointer.

#include <optional>

#include "engine/core/component.h"
#include "engine/physics/ray.h"

namespace engine {

class Service;

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    // The camera picking and drawing use; an object tagged "MainCamera" counts as well.
    bool isMain = false;

    // The enabled main camera of an active object, the earliest enabled first; null if none.
    static Camera* main(Runtime& rt);
    bool isMainCamera() const;

    // The ray from the near plane through a screen point, for a screen of `screen` pixels.
    Ray screenPointToRay(Vec2 pixels, Vec2 screen) const;
    Ray screenPointToRay(Vec2 pixels) const;  // on the Input service's screen
    // Pixels (x, y from the top-left) and depth in world units along the view axis; none for
    // a point at or behind the eye. Points off screen give pixels outside the screen.
    std::optional<Vec3> worldToScreenPoint(Vec3 world, Vec2 screen) const;
    std::optional<Vec3> worldToScreenPoint(Vec3 world) const;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;

    ~Camera() override;
    void onEnable() final;
    void onDisable() final;

  private:
    float tanHalfFov() const;
    void unlist();
    Service* list_ = nullptr;  // the runtime's camera list while enabled
};

}  // namespace engine
