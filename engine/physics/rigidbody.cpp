/*
 * Gathers pushes and velocities on the component until the simulation takes them at a frame's
 * first sub-step; enabling and disabling enter and leave the Physics service.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace engine {

REFUGIO_COMPONENT(Rigidbody, t) {
    t.field("mass", &Rigidbody::mass);
    t.field("drag", &Rigidbody::drag);
    t.field("angularDrag", &Rigidbody::angularDrag);
    t.field("useGravity", &Rigidbody::useGravity);
    t.field("isKinematic", &Rigidbody::isKinematic);
}

Rigidbody::~Rigidbody() {
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody::addForce(Vec3 force) {
    pendingForce_ += force;
}

void Rigidbody::addExplosionForce(float strength, Vec3 centre, float radius) {
    Vec3 away = object().position() - centre;
    float distance = glm::length(away);
    if (radius <= 0 || distance >= radius) return;
    Vec3 dir = distance > 1e-6f ? away / distance : Vec3(0, 1, 0);
    // The push falls linearly to nothing at the radius: strength 100, radius 4 and distance 1 give
    // 75. At the very centre it points up, as no direction leads away.
    addForce(dir * (strength * (1 - distance / radius)));
}

void Rigidbody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
}

void Rigidbody::onEnable() {
    runtime().service<Physics>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

}  // namespace engine
