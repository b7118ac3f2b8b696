#pragma once
// The base of every behaviour in a scene. A component is a plain class with public fields
// that scene data fills; the runtime calls its hooks.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/sequence.h"
#include "engine/core/tracked.h"

namespace engine {

class Object;
class Runtime;
struct TypeInfo;

class Component : public Tracked {
  public:
    Component() = default;
    ~Component() override = default;

    // Hooks, in the order the runtime calls them.
    virtual void awake() {}      // earliest creation: the object first becomes live and active
    virtual void onEnable() {}   // each time it becomes enabled in an active object
    virtual void start() {}      // creation: once, before its first frame, after every awake
    virtual void update() {}     // every frame while enabled in an active object
    virtual void onDisable() {}  // each time it stops being enabled in an active object
    virtual void onDestroy() {}  // once, when destroyed (only if awake ran)
    virtual void onClick() {}    // the player clicked this object's collision volume
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}

    Object& object() const { return *object_; }
    Runtime& runtime() const;
    const TypeInfo* type() const;  // null for a type that was never registered
    std::string typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Delayed call of one of this component's own operations, by its exact name.
    void invoke(std::string_view operation, float delaySeconds);
    void cancelInvoke();  // every pending delayed call of this component
    void cancelInvoke(std::string_view operation);
    bool isInvoking(std::string_view operation) const;
    // The same, naming the operation by its member function (`invoke(&manejadorX::abrir, 1)`),
    // so that a misspelling does not compile. The operation must be declared in the type's
    // registration; the call still goes by its registered name, as one from content would.
    template <class B>
    void invoke(void (B::*operation)(), float delaySeconds) {
        if (const std::string* n = opName(MemberId::of(operation))) invoke(*n, delaySeconds);
    }
    template <class B>
    void cancelInvoke(void (B::*operation)()) {
        if (const std::string* n = opName(MemberId::of(operation))) cancelInvoke(*n);
    }
    template <class B>
    bool isInvoking(void (B::*operation)()) const {
        const std::string* n = opName(MemberId::of(operation));
        return n && isInvoking(*n);
    }

    // Runs a timed sequence now, up to its first wait. It ends with the component.
    void startSequence(Sequence sequence);
    void stopSequences();

    // Calls an operation of this component by name; false when it has none of that name and
    // argument kind.
    bool call(std::string_view operation, const Arg& arg = {});

    // The developer log.
    void log(const std::string& line) const;

  private:
    // The registered name of one of this component's operations; null, with a developer-log
    // line, when its type does not declare it.
    const std::string* opName(const MemberId& member) const;
    friend class Object;
    friend class Runtime;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool hooksEnabled_ = false;  // onEnable ran and onDisable has not since
    // Only a type that overrides update() joins the frame's list of updaters, so an idle
    // component costs nothing a frame. True for a type the engine could not look at.
    bool updates_ = true;
    std::uint32_t order_ = 0;  // its place among its object's components
};

}  // namespace engine

// Every component type declares its fields with these readers; they come with the base class.
#include "engine/core/basic_codecs.h"
