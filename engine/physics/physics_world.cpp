/*
 * Keeps a Bullet world in step with the scene. Each registered collider has its own static
 * collision object, which answers casts and trigger tests, and the non-trigger colliders at and
 * below a body are copied into that body's compound shape, with which it collides. In a frame,
 * advance() pulls placements from the objects, runs whole sub-steps, writes simulated bodies back
 * to their objects and places the volumes again. raycast() places the volumes itself, while
 * triggerOverlaps() does not and relies on the last sync.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// Collision groups. Each volume stands in the world once, for casts and triggers; a body's
// own volumes are mirrored inside its body, so they are left out of its contacts.
constexpr int kStaticVolume = 1;  // a non-trigger volume of an object without a body
constexpr int kBodyVolume = 2;    // a non-trigger volume of an object with a body
constexpr int kTriggerVolume = 4;
constexpr int kBody = 8;
constexpr int kAnyVolume = kStaticVolume | kBodyVolume | kTriggerVolume;

// Bullet keeps shapes above a minimal size; a volume scaled flat still exists.
constexpr float kMinExtent = 1e-4f;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion bt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat fromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

std::unique_ptr<btCollisionShape> makeShape(const VolumeShape& s) {
    switch (s.kind) {
        case VolumeShape::Kind::Box:
            return std::make_unique<btBoxShape>(bt(glm::max(s.halfExtents, Vec3(kMinExtent))));
        case VolumeShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case VolumeShape::Kind::Capsule: {
            float r = std::max(s.radius, kMinExtent);
            // Height counts both round ends, Bullet's only the straight middle: height 2 with
            // radius 0.5 gives 1. A capsule shorter than its two caps, such as height 1 with
            // radius 1, becomes a sphere of that radius.
            float cylinder = std::max(s.height - 2 * r, 0.0f);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

// Bullet pairs two objects only when each one's mask accepts the other's group. The queries below
// override needsCollision and do not look at this mask.
int maskOf(int group) {
    return group == kStaticVolume ? kBody : 0;
}

bool near(Vec3 a, Vec3 b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-4f)));
}
// q and -q are the same rotation, hence the absolute value. For unit quaternions the dot product
// is the cosine of half the angle between them, so this tolerates about 0.16 degrees.
bool near(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

// The body's parts are measured afresh each step through its moving transform; rounding
// alone must not count as a change of shape.
template <class P>
bool sameParts(const std::vector<P>& a, const std::vector<P>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const VolumeShape &x = a[i].shape, &y = b[i].shape;
        if (x.kind != y.kind || x.axis != y.axis || !near(x.halfExtents, y.halfExtents) ||
            std::abs(x.radius - y.radius) > 1e-4f || std::abs(x.height - y.height) > 1e-4f ||
            !near(a[i].position, b[i].position) || !near(a[i].rotation, b[i].rotation))
            return false;
    }
    return true;
}

// The user pointer leads to the Ref inside a Volume. Bodies are given none, so they come back as
// null, as does a volume whose Ref has come up empty.
Collider* colliderOf(const btCollisionObject* o) {
    auto* ref = static_cast<Ref<Collider>*>(o->getUserPointer());
    return ref ? ref->get() : nullptr;
}

// A volume counts for casts and triggers only while it is enabled; a destroy queued this
// frame takes it out at once.
bool counts(const btBroadphaseProxy* proxy, int groups) {
    if (!(proxy->m_collisionFilterGroup & groups)) return false;
    Collider* c = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return c && c->enabledVolume();
}

struct NearestVolume : btCollisionWorld::ClosestRayResultCallback {
    NearestVolume(const btVector3& from, const btVector3& to, int wanted)
        : ClosestRayResultCallback(from, to), groups(wanted) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return counts(proxy, groups); }
    int groups;
};

struct TriggerContacts : btCollisionWorld::ContactResultCallback {
    TriggerContacts(const btCollisionObject* own, std::vector<const btCollisionObject*>& into)
        : self(own), found(into) {
        found.clear();
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!counts(proxy, kAnyVolume)) return false;
        Collider* mine = colliderOf(self);
        Collider* other = colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return mine && &other->object() != &mine->object();
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The narrow phase also reports near misses; only a true overlap counts.
        if (cp.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
    const btCollisionObject* self;
    std::vector<const btCollisionObject*>& found;  // each once
};
}  // namespace

PhysicsWorld::PhysicsWorld() {
    world_.setGravity(bt(gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // The world refers to every object it holds until it is gone itself.
    for (auto& [s, b] : bodies_)
        if (b.body) world_.removeRigidBody(b.body.get());
    for (auto& [s, v] : volumes_)
        if (v.inWorld) world_.removeCollisionObject(v.object.get());
}

// ---------------------------------------------------------------- volumes

uint64_t PhysicsWorld::addVolume(Collider& c) {
    if (auto s = serialOf(c)) return *s;
    uint64_t serial = nextSerial_++;
    Volume& v = volumes_[serial];
    v.collider.reset(&c);
    v.serial = serial;
    v.object = std::make_unique<btCollisionObject>();
    // Map nodes stay where they are while other entries come and go, so this address holds until
    // removeVolume() erases the entry.
    v.object->setUserPointer(&v.collider);
    volumeSerials_[&c] = serial;
    syncVolume(v);
    return serial;
}

void PhysicsWorld::removeVolume(const Collider& c) {
    auto it = volumeSerials_.find(&c);
    if (it == volumeSerials_.end()) return;
    auto vit = volumes_.find(it->second);
    // Out of the world before the entry is erased, as the entry owns the object and shape the
    // world points to.
    if (vit->second.inWorld) world_.removeCollisionObject(vit->second.object.get());
    volumes_.erase(vit);
    volumeSerials_.erase(it);
}

std::optional<uint64_t> PhysicsWorld::serialOf(const Collider& c) const {
    auto it = volumeSerials_.find(&c);
    if (it == volumeSerials_.end()) return std::nullopt;
    return it->second;
}

Collider* PhysicsWorld::volume(uint64_t serial) const {
    auto it = volumes_.find(serial);
    return it == volumes_.end() ? nullptr : it->second.collider.get();
}

std::vector<Collider*> PhysicsWorld::volumes() const {
    std::vector<Collider*> out;
    for (auto& [s, v] : volumes_)
        if (Collider* c = v.collider.get()) out.push_back(c);
    return out;
}

std::vector<Rigidbody*> PhysicsWorld::bodies() const {
    std::vector<Rigidbody*> out;
    for (auto& [s, b] : bodies_)
        if (Rigidbody* r = b.rb.get()) out.push_back(r);
    return out;
}

bool PhysicsWorld::underBody(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent())
        if (bodyOwners_.count(p)) return true;
    return false;
}

void PhysicsWorld::syncVolume(Volume& v) {
    Collider* c = v.collider.get();
    if (!c) return;
    Object& o = c->object();
    VolumeShape shape = c->worldShape(o.lossyScale());
    int group = c->isTrigger ? kTriggerVolume : underBody(o) ? kBodyVolume : kStaticVolume;
    // Bullet takes the group only on insertion, so a volume that becomes a trigger, or comes under
    // a body, has to be put in again.
    bool reinsert = !v.inWorld || group != v.group;
    if (!v.btShape || !(shape == v.shape)) {
        // Take it out first: the broad phase caches pairs made with the old shape.
        if (v.inWorld) world_.removeCollisionObject(v.object.get());
        v.inWorld = false;
        v.btShape = makeShape(shape);
        v.shape = shape;
        v.object->setCollisionShape(v.btShape.get());
        reinsert = true;
    }
    Quat rot = o.rotation();
    // The offset turns with the object: position (5, 0, 0) turned 90 degrees about Y with offset
    // (1, 0, 0) puts the centre at (5, 0, -1).
    v.object->setWorldTransform(btTransform(bt(rot), bt(o.position() + rot * shape.offset)));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    v.object->setCollisionFlags(flags);
    if (reinsert) {
        if (v.inWorld) world_.removeCollisionObject(v.object.get());
        world_.addCollisionObject(v.object.get(), group, maskOf(group));
        v.group = group;
        v.inWorld = true;
    } else {
        // Setting the transform does not move the box the broad phase holds; a cast between steps
        // would still search the old place.
        world_.updateSingleAabb(v.object.get());
    }
}

void PhysicsWorld::syncVolumes() {
    for (auto& [s, v] : volumes_) syncVolume(v);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::addBody(Rigidbody& b) {
    if (bodySerials_.count(&b)) return;
    uint64_t serial = nextSerial_++;
    // Only records the body; syncBody() builds the Bullet side before the first sub-step it takes
    // part in. The owner is a plain pointer, so the entry has to be removed before the object
    // goes.
    Body& body = bodies_[serial];
    body.rb.reset(&b);
    body.owner = &b.object();
    bodySerials_[&b] = serial;
    bodyOwners_[body.owner]++;
}

void PhysicsWorld::removeBody(const Rigidbody& b) {
    auto it = bodySerials_.find(&b);
    if (it == bodySerials_.end()) return;
    auto bit = bodies_.find(it->second);
    Body& body = bit->second;
    if (body.body) world_.removeRigidBody(body.body.get());
    // An object counts as an owner until its last body is removed. The zero entry must go, since
    // underBody() and partsOf() test only for the key's presence.
    if (--bodyOwners_[body.owner] == 0) bodyOwners_.erase(body.owner);
    bodies_.erase(bit);
    bodySerials_.erase(it);
}

std::vector<PhysicsWorld::Part> PhysicsWorld::partsOf(const Body& b) const {
    std::vector<Part> parts;
    const Object& root = *b.owner;
    Quat toBody = glm::inverse(root.rotation());
    Vec3 origin = root.position();
    auto collect = [&](auto& self, const Object& o) -> void {
        Vec3 scale = o.lossyScale();
        Quat rot = o.rotation();
        for (Collider* c : o.getComponents<Collider>()) {
            if (c->isTrigger || !c->enabledVolume()) continue;
            Part p;
            p.shape = c->worldShape(scale);
            // World offset from the owner, turned into its frame: with the owner at (10, 0, 0)
            // turned 90 degrees about Y, a volume centred at (12, 0, 0) lies at (0, 0, 2).
            p.position = toBody * (o.position() + rot * p.shape.offset - origin);
            p.rotation = toBody * rot;
            p.shape.offset = Vec3(0);
            parts.push_back(p);
        }
        for (const Object* child : o.children())
            if (!bodyOwners_.count(child)) self(self, *child);  // a body of its own carries those
    };
    collect(collect, root);
    return parts;
}

// Replaces the Bullet body outright but carries a simulated one's velocities over, so a change of
// shape or mass does not stop it. Bullet takes a body's origin as its centre of mass, so the
// object turns about its own position wherever its volumes lie.
void PhysicsWorld::rebuildBody(Body& b, std::vector<Part> parts, bool kinematic, float mass) {
    Object& o = *b.owner;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    if (b.body) {
        linear = b.body->getLinearVelocity();
        angular = b.body->getAngularVelocity();
        world_.removeRigidBody(b.body.get());
    }
    b.body.reset();
    b.childShapes.clear();
    b.compound = std::make_unique<btCompoundShape>();
    for (const Part& p : parts) {
        b.childShapes.push_back(makeShape(p.shape));
        b.compound->addChildShape(btTransform(bt(p.rotation), bt(p.position)),
                                  b.childShapes.back().get());
    }
    // Without volumes the body still has a mass to move, but nothing to touch with.
    bool touches = !parts.empty();
    btCollisionShape* shape = b.compound.get();
    if (!touches) {
        b.childShapes.push_back(std::make_unique<btSphereShape>(0.05f));
        shape = b.childShapes.back().get();
    }
    // Zero mass means immovable to Bullet, which suits a kinematic body; a simulated one is
    // floored so that a mass of 0 still falls.
    btScalar m = kinematic ? 0 : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (m > 0) shape->calculateLocalInertia(m, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(bt(o.rotation()), bt(o.position()));
    b.body = std::make_unique<btRigidBody>(info);
    // Without this flag addRigidBody() would give the body the world's gravity; syncBody() sets it
    // per body, following useGravity.
    int flags = b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY;
    b.body->setFlags(flags);
    if (kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    world_.addRigidBody(b.body.get(), kBody, touches ? (kBody | kStaticVolume) : 0);
    b.parts = std::move(parts);
    b.kinematic = kinematic;
    // Kept as given, not floored: syncBody() compares it with rb->mass, and a stored 0.0001
    // against a mass of 0 would rebuild the body at each sync.
    b.mass = mass;
    b.written = false;
}

// A kinematic body simply follows its object; a simulated one keeps its own placement unless the
// object was moved since writeBack(). A move within the tolerance of near() goes unnoticed and is
// overwritten by the next write-back.
void PhysicsWorld::syncBody(Body& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb) return;
    Object& o = *b.owner;
    std::vector<Part> parts = partsOf(b);
    bool kinematic = rb->isKinematic;
    if (!b.body || !sameParts(parts, b.parts) || kinematic != b.kinematic || rb->mass != b.mass)
        rebuildBody(b, std::move(parts), kinematic, rb->mass);

    btRigidBody& body = *b.body;
    btTransform here(bt(o.rotation()), bt(o.position()));
    if (kinematic) {
        body.setWorldTransform(here);
        return;
    }
    // Something other than the simulation moved the object: the body follows it there.
    if (b.written && !(near(o.position(), b.writtenPos) && near(o.rotation(), b.writtenRot))) {
        body.setWorldTransform(here);
        body.setInterpolationWorldTransform(here);
        body.activate(true);
    }
    body.setGravity(rb->useGravity ? bt(gravity) : btVector3(0, 0, 0));
    body.setDamping(std::clamp(rb->drag, 0.0f, 1.0f), std::clamp(rb->angularDrag, 0.0f, 1.0f));
}

// Runs once, before a frame's first sub-step, and Bullet clears forces after each, so a push lasts
// one sub-step: 50 on a mass of 1 for 0.02 seconds adds a speed of 1 before damping. In a frame
// without a sub-step, pushes wait.
void PhysicsWorld::applyPending(Body& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb) return;
    if (!b.kinematic) {
        if (rb->hasPendingVelocity_) b.body->setLinearVelocity(bt(rb->pendingVelocity_));
        if (rb->pendingForce_ != Vec3(0)) b.body->applyCentralForce(bt(rb->pendingForce_));
        b.body->activate(true);
    }
    // A kinematic body ignores pushes, and they do not wait for it to be set free.
    rb->hasPendingVelocity_ = false;
    rb->pendingForce_ = Vec3(0);
}

void PhysicsWorld::writeBack(Body& b) {
    Rigidbody* rb = b.rb.get();
    if (!rb) return;
    if (b.kinematic) {
        rb->velocity_ = rb->angularVelocity_ = Vec3(0);
        return;
    }
    Object& o = *b.owner;
    const btTransform& t = b.body->getWorldTransform();
    o.setPosition(fromBt(t.getOrigin()));
    o.setRotation(fromBt(t.getRotation()));
    // Read back from the object, not taken from Bullet: setting may round, and syncBody() must
    // compare with what the object itself returns.
    b.writtenPos = o.position();
    b.writtenRot = o.rotation();
    b.written = true;
    rb->velocity_ = fromBt(b.body->getLinearVelocity());
    rb->angularVelocity_ = fromBt(b.body->getAngularVelocity());
}

void PhysicsWorld::advance(float delta) {
    syncVolumes();
    if (bodies_.empty()) return;
    accumulator_ += std::max(delta, 0.0f);
    int steps = 0;
    float step = std::max(fixedStep, 1e-4f);
    while (accumulator_ >= step && steps < maxSubSteps) {
        accumulator_ -= step;
        if (steps == 0) {
            // Syncing comes first, since it may make or replace the Bullet body, and a force put
            // on the old one would be lost.
            for (auto& [s, b] : bodies_) syncBody(b);
            for (auto& [s, b] : bodies_) applyPending(b);
        }
        // With 0 as its sub-step limit Bullet advances by exactly this step and does no time
        // keeping of its own, leaving that to accumulator_.
        world_.stepSimulation(step, 0, step);
        ++steps;
    }
    // Reached when maxSubSteps cut the loop short: whole steps are dropped, the fraction stays. A
    // frame of 0.25 runs 8 sub-steps of 0.02, leaving 0.09, of which 0.01 is kept.
    if (accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    if (steps == 0) return;
    for (auto& [s, b] : bodies_) writeBack(b);
    syncVolumes();
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                bool includeTriggers) {
    if (!(maxDistance > 0) || glm::length(ray.direction) < 1e-6f) return std::nullopt;
    syncVolumes();
    Vec3 dir = glm::normalize(ray.direction);
    btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * maxDistance);
    NearestVolume cb(from, to,
                     kStaticVolume | kBodyVolume | (includeTriggers ? kTriggerVolume : 0));
    world_.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = colliderOf(cb.m_collisionObject);
    if (!hit.collider) return std::nullopt;
    hit.object = &hit.collider->object();
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld);
    // The fraction runs from 0 to 1 along the cast: 0.25 of a 1000 long ray is 250.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

void PhysicsWorld::triggerOverlaps(std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.clear();
    for (auto& [serial, v] : volumes_) {
        Collider* c = v.collider.get();
        if (!v.inWorld || !c || !c->isTrigger || !c->enabledVolume()) continue;
        // cb fills the shared touching_ buffer and empties it on construction, so one trigger's
        // finds must be used up before the next is tested.
        TriggerContacts cb(v.object.get(), touching_);
        world_.contactTest(v.object.get(), cb);
        for (const btCollisionObject* other : cb.found) {
            Collider* oc = colliderOf(other);
            auto os = oc ? serialOf(*oc) : std::nullopt;
            // Lower serial first, whichever is the trigger: trigger 7 touching volume 3 gives (3,
            // 7), the same pair that 3 would give if it were a trigger too.
            if (os) out.emplace_back(std::min(serial, *os), std::max(serial, *os));
        }
    }
    std::sort(out.begin(), out.end());  // two triggers that touch each other come in twice
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace engine
