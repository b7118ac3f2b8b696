#pragma once
// The runtime: owns the scenes and their objects, runs the frame, and holds the services.
//
// A frame: physics step, input, pending creation steps, every component's per-frame step,
// tweens, due delayed calls and sequence steps, destruction of what was destroyed, a
// requested scene load, drawing.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/service.h"

namespace engine {

class Store;

// Builds the objects of a named scene into a fresh Scene. The content loader is one; tests
// build scenes in code. Returns false, with a message, when the scene cannot be built.
class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool build(const std::string& name, Runtime& rt, Scene& into, std::string& error) = 0;
    virtual bool has(const std::string& name) const = 0;
};

class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- the current runtime ---
    // The innermost runtime whose frame, scene load or hook call runs on this thread; outside
    // all of them, the most recently constructed runtime still alive; null when none is.
    static Runtime* current();
    // Makes `rt` the current runtime on this thread while it lives.
    class Scope {
      public:
        explicit Scope(Runtime& rt) : outer_(innermost_) { innermost_ = &rt; }
        ~Scope() { innermost_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Runtime* outer_;
    };

    // --- per-run state ---
    // One T per runtime, made on first use and destroyed with the runtime: what would
    // otherwise be a program-wide static (settings, events shared by every scene), so that
    // two runtimes in one process keep theirs apart and a fresh one starts afresh.
    template <class T>
    T& state() {
        for (auto& s : states_)
            if (s.first == typeid(T)) return *static_cast<T*>(s.second.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        states_.emplace_back(typeid(T), std::move(made));
        return ref;
    }

    // --- game code ---
    // Runs game code the engine calls (a hook, a message, a callback) on behalf of `c`. A
    // throw stops there: the developer log names the component, its object and `operation`,
    // the component is disabled and the caller goes on. With no component, `operation` alone
    // names what threw. False when it threw.
    template <class F>
    bool guarded(Component* c, std::string_view operation, F&& fn) {
        Scope here(*this);
        Ref<Component> who(c);  // game code may destroy it, outside a frame at once
        std::string what;
        try {
            std::forward<F>(fn)();
            return true;
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
            what = "an exception of unknown type";
        }
        threw(who, c != nullptr, operation, what);
        return false;
    }

    // --- time ---
    const Time& time() const { return time_; }
    void setClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }
    Clock& clock() { return *clock_; }
    // One frame with the clock's next delta.
    void frame();
    void frame(float delta);
    bool inFrame() const { return inFrame_; }

    Log& log() { return log_; }
    Scheduler& scheduler() { return scheduler_; }

    // The progress store; set by whoever opens the save file.
    void setStore(Store* s) { store_ = s; }
    Store& store();
    bool hasStore() const { return store_ != nullptr; }

    // --- services ---
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        addService(typeid(T), std::move(s));
        return ref;
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // --- scenes ---
    void setSceneSource(SceneSource* src) { source_ = src; }
    SceneSource* sceneSource() const { return source_; }
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return persistent_; }
    // Loads at the end of the current frame, or now outside a frame. False when the scene is
    // unknown (then nothing changes).
    bool loadScene(const std::string& name);
    // Unloads the active scene (keeping persistent objects) and builds `name` now.
    bool loadSceneNow(const std::string& name);
    // Runs `fn` as a scene build: objects it creates are not live and no hook runs, as for
    // tools that only look at content.
    void buildDetached(const std::function<void()>& fn) {
        Scope here(*this);
        building_++;
        fn();
        building_--;
    }
    // Builds a scene with a function instead of a source (tests).
    void loadSceneNow(const std::string& name, const std::function<void(Scene&)>& build);
    std::optional<std::string> pendingSceneLoad() const { return pendingLoad_; }
    std::function<void(const std::string&)> onSceneLoaded;  // observer (the runner prints it)
    // Observer of named messages that no component of the object answered (the runner prints
    // them: a message sent to nobody is often a misspelt operation).
    std::function<void(Object&, std::string_view operation, const Arg& arg)> onUnansweredMessage;
    std::string lastLoadError;

    // --- objects ---
    // A new object in `scene` (the active scene by default), as a root or under `parent`.
    // Outside a scene build it is live at once.
    Object& createObject(const std::string& name, Object* parent = nullptr, Scene* scene = nullptr);
    void destroyNow(Object& o);
    // Runs `fn` as if inside a frame: destroys it asks for happen after it returns. For code
    // that calls hooks from outside the frame loop (tests, tools).
    void deferringDestroys(const std::function<void()>& fn);

    // Finds over live, not destroyed objects. Name and tag finds see active objects only.
    Object* find(std::string_view name) const;
    Object* findIncludingInactive(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // "Root/Child/Grandchild", active or not; the active scene first, then persistent objects.
    Object* findPath(std::string_view path) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](Object& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](Object& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Every object not being destroyed, active scene first, in creation order. A template
    // rather than a std::function, so that a call every frame allocates nothing.
    template <class F>
    void forEachObject(F&& fn) const {
        for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_}) {
            if (!s) continue;
            // By index: a callback may create objects.
            for (size_t i = 0; i < s->objects_.size(); ++i) {
                Object& o = *s->objects_[i];
                if (!o.destroying()) fn(o);
            }
        }
    }

    // Hooks for Object and Component.
    void activeChanged(Object& o, bool nowActive);
    void componentEnabledChanged(Component& c, bool nowEnabled);
    void makeLive(Object& root);  // awake/enable the subtree, queue creation steps
    void queueDestroy(Object& o);
    void moveToPersistent(Object& root) { moveToScene(root, persistent_); }
    // The subtree of `root` now belongs to `to`: it lives and goes with that scene.
    void moveToScene(Object& root, Scene& to);

  private:
    void addService(std::type_index t, std::unique_ptr<Service> s);
    void runStage(Stage s);
    void sortServices();
    void runStarts();
    void enableHooks(Component& c);
    void disableHooks(Component& c);
    static bool updatesBefore(const Component* a, const Component* b);
    bool inFrameOrder(const Object& o) const;
    void threw(const Ref<Component>& who, bool hadComponent, std::string_view operation,
               const std::string& what);
    void flushDestroyed();
    void unloadActive();
    void finishLoad(Scene& s);
    void awakeComponent(Component& c);
    void destroyTree(Object& o);
    void eraseObject(Object& o);

    Time time_;
    std::unique_ptr<Clock> clock_;
    Log log_;
    Scheduler scheduler_;
    Store* store_ = nullptr;
    std::map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    SceneSource* source_ = nullptr;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad"};
    std::optional<std::string> pendingLoad_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> updating_;
    // Enabled components on active objects whose type overrides update(), in the frame's
    // order; kept as they are enabled, disabled, added and destroyed.
    std::vector<Component*> updaters_;
    std::uint64_t nextSerial_ = 0;
    std::vector<Ref<Object>> destroyQueue_;
    bool inFrame_ = false;
    bool inStage_ = false;
    bool servicesUnsorted_ = false;
    int building_ = 0;  // a scene is being built: new objects are not live yet
    int loading_ = 0;   // a scene is being torn down or brought to life: destroys wait
    struct OwnedStore;
    std::unique_ptr<OwnedStore> ownedStore_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
    static inline thread_local Runtime* innermost_ = nullptr;
};

}  // namespace engine
