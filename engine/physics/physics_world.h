#pragma once
// The simulation behind the Physics service. Internal to engine/physics: it is the one place
// that speaks to the physics library, so nothing else sees its types.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/tracked.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace engine {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Volumes are numbered in the order they were enabled; the numbers order events.
    uint64_t addVolume(Collider& c);
    void removeVolume(const Collider& c);
    std::optional<uint64_t> serialOf(const Collider& c) const;
    Collider* volume(uint64_t serial) const;
    std::vector<Collider*> volumes() const;

    void addBody(Rigidbody& b);
    void removeBody(const Rigidbody& b);
    std::vector<Rigidbody*> bodies() const;

    // Volumes take their objects' current placement.
    void syncVolumes();
    // Runs the sub-steps that `delta` seconds make up; simulated bodies move their objects.
    void advance(float delta);

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, bool includeTriggers);
    // Every overlapping (trigger, volume) pair by serials, lower first, sorted, into `out`
    // (emptied first; its room is kept, so a steady scene allocates nothing here).
    void triggerOverlaps(std::vector<std::pair<uint64_t, uint64_t>>& out);

    float fixedStep = 0.02f;
    int maxSubSteps = 8;
    Vec3 gravity{0, -9.81f, 0};

  private:
    std::vector<const btCollisionObject*> touching_;  // one trigger's, kept between frames
    struct Volume {
        Ref<Collider> collider;
        uint64_t serial = 0;
        VolumeShape shape;
        int group = 0;
        bool inWorld = false;
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btCollisionObject> object;
    };
    // One volume inside a body, placed in the body's frame.
    struct Part {
        VolumeShape shape;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };
    struct Body {
        Ref<Rigidbody> rb;
        Object* owner = nullptr;
        std::vector<Part> parts;
        bool kinematic = true;
        float mass = 0;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        bool written = false;  // placement last written to the object by the simulation
        Vec3 writtenPos{0};
        Quat writtenRot{1, 0, 0, 0};
    };

    void syncVolume(Volume& v);
    // The object or an ancestor carries a body, which then carries the volumes below it.
    bool underBody(const Object& o) const;
    std::vector<Part> partsOf(const Body& b) const;
    void syncBody(Body& b);
    void rebuildBody(Body& b, std::vector<Part> parts, bool kinematic, float mass);
    void applyPending(Body& b);
    void writeBack(Body& b);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

    uint64_t nextSerial_ = 1;
    std::map<uint64_t, Volume> volumes_;
    std::unordered_map<const Collider*, uint64_t> volumeSerials_;
    std::map<uint64_t, Body> bodies_;
    std::unordered_map<const Rigidbody*, uint64_t> bodySerials_;
    std::unordered_map<const Object*, int> bodyOwners_;
    float accumulator_ = 0;
};

}  // namespace engine
