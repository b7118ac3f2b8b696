#pragma once
// An object of a scene: name, tag, activation, its place in the hierarchy, its transform and
// its components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace engine {

class Runtime;
class Scene;

class Object : public Tracked {
  public:
    Object(Runtime& rt, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    // "Scene/Child/Grandchild" from the root.
    std::string path() const;

    Runtime& runtime() const { return *rt_; }
    Scene* scene() const { return scene_; }

    // --- activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Destroyed at the end of the frame (at once when no frame runs). Finds skip it from now on.
    void destroy();
    bool destroying() const { return destroying_; }
    // Kept alive across scene loads (moves to the runtime's persistent scene).
    void dontDestroyOnLoad();
    bool persistent() const { return persistent_; }

    // --- hierarchy ---
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // keepWorld: the object stays where it is in the world.
    void setParent(Object* newParent, bool keepWorld = true);
    // A direct or deeper child by relative path ("Cajon/Llave").
    Object* child(std::string_view relativePath) const;
    Object* root();

    // --- transform ---
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) { localPosition_ = p; }
    void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    void setLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(quatFromEuler(deg)); }

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(quatFromEuler(deg)); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, -1); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        c->updates_ = overridesUpdate<T>();
        adopt(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Itself first, then the children depth first; includeInactive as the name says.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = getComponent<T>()) return t;
        for (Object* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    Component* getComponent(std::string_view typeName) const;

    // --- named messages ---
    // Every component of this object with an operation of that name runs it, now. Returns
    // how many ran. Nothing happens when none has it.
    int send(std::string_view operation, const Arg& arg = {});
    // The same, naming the operation by a member function of a component type that declares
    // it (`send(&manejadorCofre::animarAbierto)`): the message carries its registered name, so
    // every component with an operation of that name hears it, whatever its type.
    template <class B>
    int send(void (B::*operation)()) {
        return sendByMember(MemberId::of(operation), {});
    }
    template <class B, class A, class V>
    int send(void (B::*operation)(A), V&& arg) {
        return sendByMember(MemberId::of(operation),
                            Arg(std::remove_cvref_t<A>(std::forward<V>(arg))));
    }

  private:
    friend class Runtime;
    friend class Component;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Object* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    Component& adopt(std::unique_ptr<Component> c);
    void detachFromParent();
    int sendByMember(const MemberId& member, const Arg& arg);

    Runtime* rt_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool live_ = false;         // hooks run; false while a scene is being built
    std::uint64_t serial_ = 0;  // its place in the frame's order: creation, or a move of scene
    Object* parent_ = nullptr;
    std::vector<Object*> children_;  // owned by the scene
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
