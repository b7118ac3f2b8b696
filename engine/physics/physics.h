#pragma once
// The physics service: collision volumes, pointer picking, trigger volumes and bodies.
//
// Physics stage, every frame:
//   1. every enabled volume takes its object's current world placement and scale;
//   2. bodies step at a fixed sub-step (fixedStep) through the frame's time, and simulated
//      ones move their objects;
//   3. trigger volumes report what entered and what left them.
// Input stage: a pointer press casts a ray from the main camera through the pointer; the
// nearest enabled, non-trigger volume of an active object is hit, and every component of that
// object hears onPointerDown() then onClick(). When the pointer is released, the object that
// took the press hears onPointerUp(), wherever the pointer is by then. The UI hears the same
// press on its own: a press over an on-screen element still reaches the volume behind it.
//
// Who hears an event: the enabled components of an object that is active and not being
// destroyed, in the order the object lists them.
//
// Trigger events: a trigger volume and any other enabled volume (trigger or not) of another
// object form a pair while they overlap. On entering, every component of the trigger's object
// hears onTriggerEnter(other object), then every component of the other object hears
// onTriggerEnter(trigger's object); leaving mirrors it with onTriggerExit. Pairs are per
// volume: an object with two volumes inside one trigger enters it twice. A volume that is
// disabled, or whose object is deactivated or destroyed, leaves every trigger it was in at
// that moment (no waiting for the next step); only the side that can still hear is told.
// A scene being unloaded tells none of its own objects; objects kept across loads still hear
// that the scene's volumes left them.

#include <memory>
#include <optional>

#include "engine/core/service.h"
#include "engine/physics/ray.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct RaycastHit {
    Object* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

class Physics : public Service {
  public:
    static constexpr float kDefaultRayLength = 1000;

    explicit Physics(Runtime& rt);
    ~Physics() override;

    // The nearest enabled volume of an active object along the ray, triggers skipped unless
    // asked for. A ray that starts inside a volume does not hit that volume.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kDefaultRayLength,
                                      bool includeTriggers = false);
    // What a press at these pixels would hit, through the main camera (up to its far plane)
    // on the Input service's screen. None without a main camera.
    std::optional<RaycastHit> pick(Vec2 pixels);
    // The object that took the pointer press still held, if any.
    Object* pressedObject() const;

    // Seconds per physics sub-step, and the most sub-steps one frame may run (time beyond
    // them is dropped so that one long frame cannot stall the next ones).
    void setFixedStep(float seconds);
    float fixedStep() const;
    void setMaxSubSteps(int n);
    void setGravity(Vec3 g);
    Vec3 gravity() const;

    void onStage(Stage s) override;
    void onSceneUnloading(Scene& s) override;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);  // leaves its triggers, with events
    void forgetCollider(Collider& c);  // no events: the component is going away unheard
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void step();
    void updateTriggers();
    void handlePointer();
    void release();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
