/*
 * Keeps a tree of objects whose stored transforms are local: world values are worked out on demand
 * by walking up the parents, so moving a parent needs no update of its children. Activation is
 * also a stored flag combined with those of the ancestors. The runtime is told when an object's
 * effective state changes, and it carries out destruction and scene moves. Messages and look-ups
 * by type name go through the type registry.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/runtime.h"

namespace engine {

Object::Object(Runtime& rt, std::string name) : rt_(&rt), name_(std::move(name)) {}

Object::~Object() = default;

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    // Under an inactive parent the flag changes but the effective state does not, so the runtime
    // is not told.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = on;
    if (live_ && parentActive && !destroying_) rt_->activeChanged(*this, on);
}

void Object::destroy() {
    if (destroying_) return;
    rt_->queueDestroy(*this);
}

void Object::dontDestroyOnLoad() {
    Object* r = root();
    if (r != this) return;  // only whole trees survive, as they stand under their root
    rt_->moveToPersistent(*this);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so it refuses the object as its own parent as well as
    // its descendants.
    for (Object* p = newParent; p; p = p->parent_)
        if (p == this) return;  // a parent cannot become its own child
    // World pose and activity depend on the old parent, so they are taken before detaching.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = activeInHierarchy();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // Ownership follows the hierarchy: under a parent of another scene (a persistent one, or
    // a scene object for a persistent child), the whole subtree lives and goes with that scene.
    if (newParent && newParent->scene_ != scene_) rt_->moveToScene(*this, *newParent->scene_);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // Scale is kept per axis: world scale 2 under a parent of scale 4 gives local 0.5. An axis
        // where the parent's scale is 0 takes the world value, which avoids dividing by zero.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Moving between two active parents leaves the effective state alone, so no activation change
    // is reported.
    bool nowActive = activeInHierarchy();
    if (live_ && wasActive != nowActive && !destroying_) rt_->activeChanged(*this, nowActive);
}

// Resolves one name per turn: "Cajon/Llave" finds Cajon among the children, then Llave among
// Cajon's. An empty path returns this object. Among siblings of the same name the first one not
// being destroyed is taken, with no return to try the others if the rest of the path fails.
Object* Object::child(std::string_view relativePath) const {
    const Object* cur = this;
    while (!relativePath.empty()) {
        size_t slash = relativePath.find('/');
        std::string_view part = relativePath.substr(0, slash);
        const Object* next = nullptr;
        for (Object* ch : cur->children_)
            if (!ch->destroying_ && ch->name_ == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        relativePath =
            slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

Mat4 Object::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Object::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Object::position() const {
    return parent_ ? Vec3(parent_->worldMatrix() * Vec4(localPosition_, 1)) : localPosition_;
}

Quat Object::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

Vec3 Object::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Object::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(world, 1)) : world;
}

void Object::setRotation(const Quat& world) {
    // rotation() is parent times local, so the parent's inverse must stand on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Object::transformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1));
}

Vec3 Object::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1));
}

Component& Object::attach(std::unique_ptr<Component> c) {
    // Set before adopt, which may make the component live at once. A component without type info
    // keeps the value it had.
    if (const TypeInfo* t = c->type()) c->updates_ = t->updates;
    return adopt(std::move(c));
}

Component& Object::adopt(std::unique_ptr<Component> c) {
    c->object_ = this;
    // The order is the index the component is about to take: 0 for the first, 1 for the next.
    c->order_ = static_cast<std::uint32_t>(components_.size());
    Component& ref = *c;
    components_.push_back(std::move(c));
    // An object already running brings its new component to life here; otherwise it waits until
    // the object goes live.
    if (live_ && !destroying_ && activeInHierarchy()) rt_->makeLive(*this);
    return ref;
}

// A base type's name also finds a component derived from it; the first match in order of
// attachment wins.
Component* Object::getComponent(std::string_view typeName) const {
    const TypeInfo* wanted = Registry::instance().byName(typeName);
    for (auto& c : components_) {
        const TypeInfo* t = c->type();
        if (t && (t->name == typeName || (wanted && t->isA(wanted->type)))) return c.get();
    }
    return nullptr;
}

int Object::sendByMember(const MemberId& member, const Arg& arg) {
    if (const std::string* n = Registry::instance().opName(member)) return send(*n, arg);
    rt_->log().write("A message to " + path() +
                     " named an operation that no component type declares.");
    return 0;
}

int Object::send(std::string_view operation, const Arg& arg) {
    // A receiver may add components to this object; walk a snapshot, guarded.
    std::vector<Ref<Component>> receivers;
    // Components added while the message runs do not receive it, and a receiver destroyed by an
    // earlier one is skipped through its emptied Ref.
    receivers.reserve(components_.size());
    for (auto& c : components_) receivers.emplace_back(c.get());
    int ran = 0;
    for (auto& r : receivers)
        if (Component* c = r.get())
            if (c->call(operation, arg)) ++ran;
    if (ran == 0 && rt_->onUnansweredMessage) rt_->onUnansweredMessage(*this, operation, arg);
    return ran;
}

}  // namespace engine
