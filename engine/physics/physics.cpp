#include "engine/physics/physics.h"

#include <algorithm>
#include <set>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
// Runs `hook` (named `operation`) on every component of `o` that can hear it now. Hooks may
// disable, deactivate or destroy anything, this object included, so each call checks afresh.
template <class F>
void tell(Object& o, std::string_view operation, F&& hook) {
    Ref<Object> self(&o);
    std::vector<Ref<Component>> list;
    for (auto& c : o.components()) list.emplace_back(c.get());
    for (auto& r : list) {
        Object* alive = self.get();
        if (!alive || alive->destroying() || !alive->activeInHierarchy()) return;
        Component* c = r.get();
        if (c && c->enabled()) c->runtime().guarded(c, operation, [&] { hook(*c); });
    }
}

// One side of a trigger pair hears about the other, as long as that other still exists.
void tellPair(const Ref<Object>& listener, const Ref<Object>& other, bool enter) {
    Object* l = listener.get();
    if (!l || !other) return;
    tell(*l, enter ? "onTriggerEnter" : "onTriggerExit", [&](Component& c) {
        if (Object* o = other.get()) {
            if (enter)
                c.onTriggerEnter(*o);
            else
                c.onTriggerExit(*o);
        }
    });
}

struct PairSides {
    Ref<Object> first, second;  // the trigger's object first
    bool secondKnows = true;    // false while the second side has not yet heard the entry
};

PairSides sidesOf(Collider& a, Collider& b) {
    if (!a.isTrigger && b.isTrigger) return {&b.object(), &a.object()};
    return {&a.object(), &b.object()};
}

void deliverExit(const PairSides& p) {
    tellPair(p.first, p.second, false);
    if (p.secondKnows) tellPair(p.second, p.first, false);
}
}  // namespace

struct Physics::Impl {
    PhysicsWorld world;
    std::set<std::pair<uint64_t, uint64_t>> inside;  // trigger pairs by volume serials
    // The pair whose entry the trigger's side is hearing. Should that listener break the pair
    // up, only it hears of the leaving, and the other side hears of neither.
    std::optional<std::pair<uint64_t, uint64_t>> entering;
    Ref<Object> pressed;
    // The trigger step's lists, kept between frames.
    std::vector<std::pair<uint64_t, uint64_t>> now, gone, came;
};

Physics::Physics(Runtime& rt) : Service(rt), impl_(std::make_unique<Impl>()) {}

Physics::~Physics() = default;

// ---------------------------------------------------------------- settings

void Physics::setFixedStep(float seconds) {
    impl_->world.fixedStep = std::max(seconds, 1e-4f);
}
float Physics::fixedStep() const {
    return impl_->world.fixedStep;
}
void Physics::setMaxSubSteps(int n) {
    impl_->world.maxSubSteps = std::max(n, 1);
}
void Physics::setGravity(Vec3 g) {
    impl_->world.gravity = g;
}
Vec3 Physics::gravity() const {
    return impl_->world.gravity;
}

// ---------------------------------------------------------------- volumes and bodies

void Physics::addCollider(Collider& c) {
    impl_->world.addVolume(c);
    c.physics_ = this;
}

void Physics::removeCollider(Collider& c) {
    auto serial = impl_->world.serialOf(c);
    if (!serial) return;
    // Take every pair out before telling anyone: a listener may disable more volumes.
    std::vector<PairSides> left;
    for (auto it = impl_->inside.begin(); it != impl_->inside.end();) {
        if (it->first != *serial && it->second != *serial) {
            ++it;
            continue;
        }
        Collider* a = impl_->world.volume(it->first);
        Collider* b = impl_->world.volume(it->second);
        if (a && b) {
            left.push_back(sidesOf(*a, *b));
            if (impl_->entering == *it) left.back().secondKnows = false;
        }
        it = impl_->inside.erase(it);
    }
    forgetCollider(c);
    for (auto& p : left) deliverExit(p);
}

void Physics::forgetCollider(Collider& c) {
    if (auto serial = impl_->world.serialOf(c)) {
        std::erase_if(impl_->inside,
                      [&](auto& p) { return p.first == *serial || p.second == *serial; });
        impl_->world.removeVolume(c);
    }
    c.physics_ = nullptr;
}

void Physics::onSceneUnloading(Scene& s) {
    // The whole scene goes at once: its objects hear nothing of it, and the volumes and
    // bodies are let go before their components switch off one by one.
    auto leaving = [&](Object& o) { return o.scene() == &s; };
    PhysicsWorld& w = impl_->world;
    std::vector<std::pair<Ref<Object>, Ref<Object>>> told;  // survivor, departed
    for (auto it = impl_->inside.begin(); it != impl_->inside.end();) {
        Collider* a = w.volume(it->first);
        Collider* b = w.volume(it->second);
        bool goneA = !a || leaving(a->object()), goneB = !b || leaving(b->object());
        if (!goneA && !goneB) {
            ++it;
            continue;
        }
        if (a && b && goneA != goneB) {
            PairSides p = sidesOf(*a, *b);
            bool firstStays = !leaving(*p.first);
            told.emplace_back(firstStays ? p.first : p.second, firstStays ? p.second : p.first);
        }
        it = impl_->inside.erase(it);
    }
    for (Collider* c : w.volumes())
        if (leaving(c->object())) forgetCollider(*c);
    for (Rigidbody* r : w.bodies())
        if (leaving(r->object())) removeBody(*r);
    Ref<Object>& pressed = impl_->pressed;
    if (pressed && leaving(*pressed)) pressed.reset();
    for (auto& [survivor, departed] : told) tellPair(survivor, departed, false);
}

void Physics::addBody(Rigidbody& b) {
    impl_->world.addBody(b);
    b.physics_ = this;
}

void Physics::removeBody(Rigidbody& b) {
    impl_->world.removeBody(b);
    b.physics_ = nullptr;
}

// ---------------------------------------------------------------- frame

void Physics::onStage(Stage s) {
    if (s == Stage::Physics) {
        step();
    } else if (s == Stage::Input) {
        handlePointer();
    }
}

void Physics::step() {
    impl_->world.advance(runtime().time().delta);
    updateTriggers();
}

void Physics::updateTriggers() {
    auto& now = impl_->now;
    auto& gone = impl_->gone;
    auto& came = impl_->came;
    impl_->world.triggerOverlaps(now);
    gone.clear();
    came.clear();
    std::set_difference(impl_->inside.begin(), impl_->inside.end(), now.begin(), now.end(),
                        std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), impl_->inside.begin(), impl_->inside.end(),
                        std::back_inserter(came));
    PhysicsWorld& w = impl_->world;
    // Listeners run between these steps and may change any pair; each is checked as it comes.
    for (auto& p : gone) {
        Collider* a = w.volume(p.first);
        Collider* b = w.volume(p.second);
        if (!impl_->inside.erase(p) || !a || !b) continue;
        deliverExit(sidesOf(*a, *b));
    }
    for (auto& p : came) {
        Collider* a = w.volume(p.first);
        Collider* b = w.volume(p.second);
        if (!a || !b || !a->enabledVolume() || !b->enabledVolume()) continue;
        if (!impl_->inside.insert(p).second) continue;
        PairSides sides = sidesOf(*a, *b);
        impl_->entering = p;
        tellPair(sides.first, sides.second, true);
        impl_->entering.reset();
        if (impl_->inside.count(p)) tellPair(sides.second, sides.first, true);
    }
}

// ---------------------------------------------------------------- picking

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance,
                                           bool includeTriggers) {
    return impl_->world.raycast(ray, maxDistance, includeTriggers);
}

std::optional<RaycastHit> Physics::pick(Vec2 pixels) {
    Camera* cam = Camera::main(runtime());
    if (!cam) return std::nullopt;
    Ray ray = cam->screenPointToRay(pixels);
    return raycast(ray, std::max(cam->farClip - cam->nearClip, 0.0f));
}

Object* Physics::pressedObject() const {
    return impl_->pressed.get();
}

void Physics::handlePointer() {
    Input* in = runtime().findService<Input>();
    if (!in) return;
    bool pressed = in->pointerPressedThisFrame();
    bool released = in->pointerReleasedThisFrame();
    bool held = in->pointerHeld();
    // Both edges in one frame: held means the release ended the earlier press and a new one
    // began; not held means a tap that went down and up between two frames.
    if (released && (!pressed || held)) release();
    if (pressed) {
        impl_->pressed.reset();
        auto hit = in->coveredAt(in->pointer()) ? std::nullopt : pick(in->pointer());
        if (hit) {
            Ref<Object> target(hit->object);
            impl_->pressed = target;
            tell(*hit->object, "onPointerDown", [](Component& c) { c.onPointerDown(); });
            if (Object* o = target.get()) tell(*o, "onClick", [](Component& c) { c.onClick(); });
        }
    }
    if (released && pressed && !held) release();
}

void Physics::release() {
    Object* o = impl_->pressed.get();
    impl_->pressed.reset();
    if (o) tell(*o, "onPointerUp", [](Component& c) { c.onPointerUp(); });
}

}  // namespace engine
