#include "engine/physics/collider.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace engine {

REFUGIO_COMPONENT(Collider, t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
}

Collider::~Collider() {
    // Normally gone already through onDisable; this covers a component dropped some other way.
    if (physics_) physics_->forgetCollider(*this);
}

bool Collider::enabledVolume() const {
    return isActiveAndEnabled() && !object().destroying();
}

void Collider::onEnable() {
    runtime().service<Physics>().addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

}  // namespace engine
