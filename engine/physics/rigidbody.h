#pragma once
// A physics body. Scenery starts kinematic: it stays where its transform puts it (and pushes
// simulated bodies it meets) until a component switches `isKinematic` off; from then on the
// simulation moves the object, falling under gravity when `useGravity` holds.
//
// The body's shape is made of the enabled, non-trigger volumes of its own object. A body
// without any still moves, but touches nothing.

#include "engine/core/component.h"

namespace engine {

class Physics;

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;             // slows the motion, per second
    float angularDrag = 0.05f;  // slows the turning, per second
    bool useGravity = true;
    bool isKinematic = true;

    // Acts during the next physics step; forces given before it add up. No effect while
    // kinematic, but a force given in the same frame the body is switched to simulated acts.
    void addForce(Vec3 force);
    // A push away from `centre`, `strength` at the centre falling off linearly to nothing at
    // `radius` from it, measured to the object's origin. A body exactly at the centre is
    // pushed straight up.
    void addExplosionForce(float strength, Vec3 centre, float radius);

    // World-space velocity as of the last physics step (zero while kinematic).
    Vec3 velocity() const { return velocity_; }
    Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void setVelocity(Vec3 v);  // takes effect at the next physics step

    // Moved by the simulation: enabled on an active object and not kinematic.
    bool simulated() const { return !isKinematic && isActiveAndEnabled(); }

    void onEnable() final;
    void onDisable() final;

  private:
    friend class Physics;
    friend class PhysicsWorld;
    Physics* physics_ = nullptr;
    Vec3 pendingForce_{0};
    bool hasPendingVelocity_ = false;
    Vec3 pendingVelocity_{0};
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
};

}  // namespace engine
