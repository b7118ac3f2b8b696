#pragma once
// Engine services (tweens, physics, input, UI, audio...) plug into the runtime's frame
// without the runtime knowing them: each is created on first use and hears the frame stages
// and the lifecycle events it cares about.

namespace engine {

class Object;
class Runtime;
class Scene;

enum class Stage {
    Physics,     // trigger enter and leave events
    Input,       // clicks, pointer events, keys
    LateUpdate,  // after every component's per-frame step
    Tweens,      // tweens and their callbacks
    Render,      // after delayed calls, sequences and destruction
};

class Service {
  public:
    explicit Service(Runtime& rt) : rt_(rt) {}
    virtual ~Service() = default;
    Runtime& runtime() const { return rt_; }

    virtual void onStage(Stage) {}
    virtual void onObjectDestroyed(Object&) {}
    virtual void onActiveChanged(Object&) {}  // activeInHierarchy of this object changed
    virtual void onSceneUnloading(Scene&) {}
    virtual void onSceneLoaded(Scene&) {}
    // Lower runs first within a stage.
    virtual int order() const { return 0; }

  private:
    Runtime& rt_;
};

}  // namespace engine
