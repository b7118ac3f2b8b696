/*
 * Runs the frame loop and carries objects and their components from creation through awake,
 * enable, start, update, disable and destruction. makeLive and the activation changes lead to
 * awakeComponent, which fills startQueue_ and, through enableHooks, updaters_; frame() drains the
 * first and steps through the second. Component hooks run through guarded(), so a throw disables
 * the component and the frame goes on. Hooks can change almost anything, so work lists are copied
 * or held as Refs and tested again before use. Destruction requested during a frame, build or load
 * is marked at once but carried out later by flushDestroyed.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <random>

#include "engine/store/store.h"

namespace engine {

namespace {
// Walks a subtree depth first, parents before children.
template <class F>
void walk(Object& o, F&& fn) {
    fn(o);
    // Copied after fn(o), so children that fn just added are visited and later changes to the list
    // don't disturb the loop. The pointers are raw: fn must not free an object still to be
    // visited.
    std::vector<Object*> kids = o.children();
    for (Object* c : kids) walk(*c, fn);
}

// The hooks of one object in the order the object lists its components; a hook may add
// components, which then get their own turn.
template <class F>
void eachComponent(Object& o, F&& fn) {
    // Held as Refs because one hook may destroy a sibling component, whose Ref then reads null and
    // is skipped.
    std::vector<Ref<Component>> list;
    for (auto& c : o.components()) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.get()) fn(*c);
}

// Every runtime alive, oldest first: the current one outside any frame is the newest.
std::mutex aliveMutex;
// Built on first use, so it is ready for a Runtime constructed during static initialization.
// Callers hold aliveMutex.
std::vector<Runtime*>& alive() {
    static std::vector<Runtime*> list;
    return list;
}
}  // namespace

struct Runtime::OwnedStore {
    std::filesystem::path dir;
    Store store;
    // The store is closed before its directory is removed, since some platforms refuse to delete
    // an open file. The error_code overload keeps a failed removal from throwing out of a
    // destructor.
    ~OwnedStore() {
        store.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Runtime::Runtime() : clock_(std::make_unique<FixedClock>(60)) {
    std::lock_guard lock(aliveMutex);
    alive().push_back(this);
}

Runtime::~Runtime() {
    {
        // Hooks and destructors run below that ask for current() get this runtime, even if a newer
        // one is alive.
        Scope here(*this);
        // Scene objects go first, with their hooks, while services and states still exist.
        if (active_) unloadActive();
        // destroyTree only runs the hooks; the objects are freed by the clear() that follows, so
        // the hooks of one tree can still reach the others.
        for (Object* r : persistent_.roots()) destroyTree(*r);
        persistent_.objects_.clear();
        scheduler_ = Scheduler();
        services_.clear();
        while (!states_.empty()) states_.pop_back();  // the latest made first
    }
    std::lock_guard lock(aliveMutex);
    std::erase(alive(), this);
}

Runtime* Runtime::current() {
    // This pointer is thread-local and needs no lock; the list below is shared between threads and
    // does.
    if (innermost_) return innermost_;
    std::lock_guard lock(aliveMutex);
    return alive().empty() ? nullptr : alive().back();
}

Store& Runtime::store() {
    if (store_) return *store_;
    // Nobody opened a save file: play on a fresh temporary one, as headless runs do.
    ownedStore_ = std::make_unique<OwnedStore>();
    std::random_device rd;
    ownedStore_->dir = std::filesystem::temp_directory_path() /
                       ("refugio-store-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(ownedStore_->dir);
    ownedStore_->store.open(ownedStore_->dir / "save.db");
    // From here on hasStore() is true and later calls return at the first line, while ownedStore_
    // keeps the store and its directory alive.
    store_ = &ownedStore_->store;
    return *store_;
}

void Runtime::addService(std::type_index t, std::unique_ptr<Service> s) {
    // Taken before the move: services_ owns the service, serviceOrder_ only points at it.
    Service* p = s.get();
    services_[t] = std::move(s);
    serviceOrder_.push_back(p);
    // Inside a stage the newcomer waits at the end, so no service runs a stage twice.
    if (inStage_)
        servicesUnsorted_ = true;
    else
        sortServices();
}

void Runtime::sortServices() {
    servicesUnsorted_ = false;
    // Stable, so services of equal order() keep the order they were added in: orders 5, 0, 5
    // become 0, then the first 5, then the second.
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](Service* a, Service* b) { return a->order() < b->order(); });
}

void Runtime::runStage(Stage s) {
    // By index: a stage may bring a new service in, which then joins at the end.
    bool outer = inStage_;
    // A nested stage restores true here, so only the outermost one sorts. Sorting in mid-loop
    // would move services under the index, running some twice and skipping others.
    inStage_ = true;
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onStage(s);
    inStage_ = outer;
    if (!inStage_ && servicesUnsorted_) sortServices();
}

void Runtime::frame() {
    frame(clock_->nextDelta());
}

void Runtime::frame(float delta) {
    Scope here(*this);
    // The frame's writes go to the save file together when the frame ends, however it ends.
    Store::FrameHold writes(store_);
    // While this is set, loadScene and queueDestroy put their work off instead of doing it under a
    // running hook.
    inFrame_ = true;
    time_.delta = delta;
    time_.time += delta;
    // Unlike time, this goes back to 0 in finishLoad, so it counts from the latest scene load.
    time_.sceneTime += delta;
    time_.frame++;

    runStage(Stage::Physics);
    runStage(Stage::Input);
    // Comes before the update list is taken, so a component started here can have its first update
    // in this same frame.
    runStarts();

    // Those due this frame, taken before any runs: one enabled or added by an update waits
    // for the next frame. Only components that override update() are listed at all.
    std::vector<Ref<Component>>& updating = updating_;  // kept: no allocation per frame
    updating.clear();
    // Raw pointers are fine in this pass because no hook runs during it.
    for (Component* c : updaters_) {
        const Object& o = c->object();
        if (c->enabled_ && c->started_ && !o.destroying_ && inFrameOrder(o) &&
            o.activeInHierarchy())
            updating.emplace_back(c);
    }
    for (auto& r : updating) {
        // Tested again because an earlier update may have disabled this component, deactivated its
        // object or marked it for destruction.
        Component* c = r.get();
        if (c && c->isActiveAndEnabled() && !c->object().destroying())
            guarded(c, "update", [c] { c->update(); });
    }
    updating.clear();

    runStage(Stage::LateUpdate);
    runStage(Stage::Tweens);
    scheduler_.run(time_.time);
    // Runs after the scheduler, so objects destroyed by updates, tweens or delayed calls are gone
    // before the scene load and the drawing.
    flushDestroyed();
    // Cleared before the load, so that finishLoad flushes the destroys its hooks ask for; no later
    // step of this frame would.
    inFrame_ = false;

    if (pendingLoad_) {
        std::string name = *pendingLoad_;
        pendingLoad_.reset();
        loadSceneNow(name);
    }
    // After the load, so a newly loaded scene, its starts already run, is drawn in this frame.
    runStage(Stage::Render);
}

// ---------------------------------------------------------------- lifecycle

void Runtime::enableHooks(Component& c) {
    // Set before the hook: if onEnable leads back to awakeComponent the hook isn't run twice, and
    // if it disables the component, onDisable does run.
    c.hooksEnabled_ = true;
    if (c.updates_)
        updaters_.insert(std::upper_bound(updaters_.begin(), updaters_.end(), &c, updatesBefore),
                         &c);
    guarded(&c, "onEnable", [&c] { c.onEnable(); });
}

void Runtime::disableHooks(Component& c) {
    // Pairs each onDisable with an earlier onEnable; a component that was never enabled, or is
    // already disabled, gets nothing.
    if (!c.hooksEnabled_) return;
    c.hooksEnabled_ = false;
    if (c.updates_) {
        // The binary search relies on updaters_ being sorted by updatesBefore, so a change to an
        // object's serial_ or persistent_ has to be followed by a new sort.
        auto it = std::lower_bound(updaters_.begin(), updaters_.end(), &c, updatesBefore);
        if (it != updaters_.end() && *it == &c) updaters_.erase(it);
    }
    guarded(&c, "onDisable", [&c] { c.onDisable(); });
}

// The frame's order: the active scene before the persistent one, objects in the order they
// joined their scene, components in their object's order.
bool Runtime::updatesBefore(const Component* a, const Component* b) {
    const Object& x = *a->object_;
    const Object& y = *b->object_;
    // An active-scene object with serial 9 comes before a persistent one with serial 2; within one
    // scene, 2 comes before 9.
    if (x.persistent_ != y.persistent_) return y.persistent_;
    if (x.serial_ != y.serial_) return x.serial_ < y.serial_;
    return a->order_ < b->order_;
}

bool Runtime::inFrameOrder(const Object& o) const {
    // An object in another Scene, such as one still being built, matches neither and gets no
    // update.
    return o.persistent_ ? o.scene_ == &persistent_ : o.scene_ == active_.get();
}

void Runtime::threw(const Ref<Component>& who, bool hadComponent, std::string_view operation,
                    const std::string& what) {
    Component* c = who.get();
    // Either no component was given or the hook destroyed its own; hadComponent tells them apart,
    // as in "start, by a component it destroyed, threw: ...".
    if (!c) {
        log_.write(std::string(operation) + (hadComponent ? ", by a component it destroyed," : "") +
                   " threw: " + what);
        return;
    }
    log_.write(c->typeName() + " on " + c->object().path() + " threw in " + std::string(operation) +
               ": " + what);
    // Its onDisable runs guarded too; should that throw as well, the component is already
    // disabled and this ends there.
    c->setEnabled(false);
}

void Runtime::awakeComponent(Component& c) {
    Object& o = c.object();
    if (!c.awoken_) {
        // Set before the call, so awake runs at most once even if it throws or leads back here. A
        // disabled component gets its awake too.
        c.awoken_ = true;
        guarded(&c, "awake", [&c] { c.awake(); });
    }
    // Read after awake, which may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.hooksEnabled_ && o.activeInHierarchy() && !o.destroying_) enableHooks(c);
    // startQueued_ prevents duplicates: a component switched off and on twice before the next
    // runStarts is queued once.
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void Runtime::makeLive(Object& root) {
    // The whole subtree is live before the first hook, because componentEnabledChanged ignores
    // objects that aren't: a hook may enable a component further down.
    walk(root, [&](Object& o) { o.live_ = true; });
    // An inactive root stays live without any hooks; activeChanged wakes its components later.
    if (!root.activeInHierarchy() || root.destroying_) return;
    walk(root, [&](Object& o) {
        if (!o.activeInHierarchy() || o.destroying_) return;
        eachComponent(o, [&](Component& c) {
            if (o.activeInHierarchy() && !o.destroying_) awakeComponent(c);
        });
    });
}

void Runtime::activeChanged(Object& o, bool nowActive) {
    std::vector<Ref<Object>> affected;
    walk(o, [&](Object& x) {
        // Children switched off by themselves do not change with their parent.
        if (&x != &o && !x.activeSelf_) return;
        // Switching on P, with child A on and child B off, collects P and A. A child of B that is
        // itself on is still inactive in the hierarchy and is left out.
        if (x.activeInHierarchy() == nowActive) affected.emplace_back(&x);
    });
    for (auto& r : affected) {
        Object* x = r.get();
        // An earlier hook may have switched the object back; the nested call has then dealt with
        // it.
        if (!x || x->destroying_ || x->activeInHierarchy() != nowActive) continue;
        eachComponent(*x, [&](Component& c) {
            if (nowActive) {
                if (x->activeInHierarchy()) awakeComponent(c);
            } else {
                disableHooks(c);
            }
        });
    }
    for (auto& r : affected)
        if (Object* x = r.get())
            for (Service* sv : serviceOrder_) sv->onActiveChanged(*x);
}

void Runtime::componentEnabledChanged(Component& c, bool nowEnabled) {
    Object& o = c.object();
    // Nothing is lost by returning: enabled_ is read by awakeComponent when the object goes live
    // or becomes active.
    if (!o.live_ || o.destroying_ || !o.activeInHierarchy()) return;
    if (nowEnabled)
        awakeComponent(c);
    else
        disableHooks(c);
}

void Runtime::runStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> batch;
        // Components queued by a start hook land in the emptied queue, and the outer loop starts
        // them in this same call.
        batch.swap(startQueue_);
        for (auto& r : batch) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here can be queued again later.
            c->startQueued_ = false;
            if (c->started_ || c->object().destroying_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
            c->started_ = true;
            guarded(c, "start", [c] { c->start(); });
        }
    }
}

// ---------------------------------------------------------------- objects

Object& Runtime::createObject(const std::string& name, Object* parent, Scene* scene) {
    // A parent decides the scene, and the scene argument is then ignored.
    if (parent)
        scene = parent->scene_;
    else if (!scene) {
        if (!active_) active_ = std::make_unique<Scene>("Untitled");
        scene = active_.get();
    }
    auto owned = std::make_unique<Object>(*this, name);
    Object& o = *owned;
    // Serials only grow, so they record the order of joining that updatesBefore compares.
    o.serial_ = nextSerial_++;
    o.scene_ = scene;
    o.persistent_ = scene == &persistent_;
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    // Under a parent that isn't live yet, the object waits for makeLive on the tree.
    if (building_ == 0 && (!parent || parent->live_)) o.live_ = true;
    return o;
}

void Runtime::queueDestroy(Object& o) {
    if (o.destroying_) return;
    if (!inFrame_ && building_ == 0 && !loading_) {
        destroyNow(o);
        return;
    }
    // Finds and updates skip the subtree from now on, though it exists until the flush. Only its
    // root is queued, and later requests for a descendant return at the first line.
    walk(o, [](Object& x) { x.destroying_ = true; });
    destroyQueue_.emplace_back(&o);
}

void Runtime::deferringDestroys(const std::function<void()>& fn) {
    Scope here(*this);
    loading_++;
    fn();
    loading_--;
    // Only the outermost call flushes, and inside a frame the frame's own flush does it.
    if (loading_ == 0 && !inFrame_) flushDestroyed();
}

void Runtime::flushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyQueue_);
        // A Ref reads null here if its object already went with a parent earlier in the batch.
        for (auto& r : batch)
            if (Object* o = r.get()) destroyNow(*o);
    }
}

void Runtime::destroyTree(Object& o) {
    walk(o, [](Object& x) { x.destroying_ = true; });
    // A separate pass, so every component in the subtree is disabled, and off updaters_, before
    // the first onDestroy runs.
    walk(o, [&](Object& x) { eachComponent(x, [&](Component& c) { disableHooks(c); }); });
    walk(o, [&](Object& x) {
        eachComponent(x, [&](Component& c) {
            if (c.awoken_) guarded(&c, "onDestroy", [&c] { c.onDestroy(); });
            // Follows onDestroy, so calls which that hook scheduled for the component are dropped
            // as well.
            scheduler_.forget(c);
        });
        for (Service* sv : serviceOrder_) sv->onObjectDestroyed(x);
    });
}

void Runtime::eraseObject(Object& o) {
    // A copy, because each child detaches itself from its parent while it is erased.
    std::vector<Object*> kids = o.children_;
    for (Object* k : kids) eraseObject(*k);
    o.detachFromParent();
    auto& list = o.scene_->objects_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
    // The scene's list owns the object, so this frees it and o must not be used afterwards.
    if (it != list.end()) list.erase(it);
}

void Runtime::destroyNow(Object& o) {
    destroyTree(o);
    eraseObject(o);
}

void Runtime::moveToScene(Object& root, Scene& to) {
    walk(root, [&](Object& x) {
        Scene* from = x.scene_;
        if (from == &to) return;
        auto& list = from->objects_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &x; });
        if (it == list.end()) return;
        // Only ownership moves; the object keeps its address, so pointers and Refs to it stay
        // valid.
        to.objects_.push_back(std::move(*it));
        list.erase(it);
        x.scene_ = &to;
        x.persistent_ = &to == &persistent_;
        x.serial_ = nextSerial_++;  // it now comes last in its new scene's order
    });
    // The move changed serial_ and persistent_, both sort keys of updaters_, and disableHooks
    // could no longer find its entries without this.
    std::sort(updaters_.begin(), updaters_.end(), updatesBefore);
}

Object* Runtime::find(std::string_view name) const {
    Object* found = nullptr;
    forEachObject([&](Object& o) {
        // forEachObject has no early exit, so !found keeps the first match, and the active scene
        // wins over the persistent one.
        if (!found && o.name_ == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

Object* Runtime::findIncludingInactive(std::string_view name) const {
    Object* found = nullptr;
    forEachObject([&](Object& o) {
        if (!found && o.name_ == name) found = &o;
    });
    return found;
}

Object* Runtime::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEachObject([&](Object& o) {
        if (!found && o.tag_ == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<Object*> Runtime::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachObject([&](Object& o) {
        if (o.tag_ == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

Object* Runtime::findPath(std::string_view path) const {
    // "/Root/Child/Leaf" gives the root name "Root" and the rest "Child/Leaf".
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Scene* s : {static_cast<const Scene*>(active_.get()), &persistent_}) {
        if (!s) continue;
        for (auto& o : s->objects_) {
            if (o->parent_ || o->destroying_ || o->name_ != rootName) continue;
            // Roots may share a name, so a miss under one goes on to the next.
            if (Object* hit = o->child(rest)) return hit;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

bool Runtime::loadScene(const std::string& name) {
    if (!source_ || !source_->has(name)) {
        lastLoadError = "unknown scene \"" + name + "\"";
        log_.write("Scene '" + name + "' couldn't be loaded: it is not part of the game.");
        return false;
    }
    if (!inFrame_) return loadSceneNow(name);
    // True means only that the load is queued; a build that fails later shows in lastLoadError and
    // the log. A second request in the same frame replaces the first.
    pendingLoad_ = name;
    return true;
}

void Runtime::unloadActive() {
    if (!active_) return;
    for (Service* sv : serviceOrder_) sv->onSceneUnloading(*active_);
    // Makes destroys requested by the hooks wait, so none frees an object that destroyTree is
    // still walking.
    loading_++;
    for (Object* r : active_->roots()) destroyTree(*r);
    loading_--;
    // Only what belongs to the scene going away is dropped: a persistent object's pending
    // start or destruction still happens, at the end of the load.
    Scene* gone = active_.get();
    std::erase_if(startQueue_,
                  [gone](const Ref<Component>& r) { return !r || r->object().scene() == gone; });
    std::erase_if(destroyQueue_, [gone](const Ref<Object>& r) { return !r || r->scene() == gone; });
    // The objects are freed here, together with the scene that owns them.
    active_.reset();
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (!source_) {
        lastLoadError = "no scene source";
        return false;
    }
    Scope here(*this);
    // Built beside the active scene, which stays untouched if the build fails.
    auto fresh = std::make_unique<Scene>(name);
    std::string error;
    building_++;
    bool ok = source_->build(name, *this, *fresh, error);
    building_--;
    if (!ok) {
        lastLoadError = error;
        log_.write("Scene '" + name + "' couldn't be loaded: " + error);
        return false;  // the objects built so far never went live; they just go
    }
    // The old scene's disable and destroy hooks all run before the first awake of the new one.
    unloadActive();
    active_ = std::move(fresh);
    finishLoad(*active_);
    return true;
}

void Runtime::loadSceneNow(const std::string& name, const std::function<void(Scene&)>& build) {
    Scope here(*this);
    auto fresh = std::make_unique<Scene>(name);
    building_++;
    build(*fresh);
    building_--;
    unloadActive();
    active_ = std::move(fresh);
    finishLoad(*active_);
}

void Runtime::finishLoad(Scene& s) {
    // Reset before any hook of the new scene can read it.
    time_.sceneTime = 0;
    // Hooks may destroy roots; deferring that keeps the raw pointers in the loop below valid.
    loading_++;
    // Every earliest-creation step of the scene runs before any creation step.
    for (Object* r : s.roots()) makeLive(*r);
    runStarts();
    loading_--;
    if (!inFrame_) flushDestroyed();
    // Services, then the observer, hear of the scene once its awake and start hooks have run.
    for (Service* sv : serviceOrder_) sv->onSceneLoaded(s);
    if (onSceneLoaded) onSceneLoaded(s.name());
}

}  // namespace engine
