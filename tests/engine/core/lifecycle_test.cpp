// The order in which the runtime calls component hooks across scene loads, activation,
// enabling and destruction.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Records component hooks as text in the order the runtime calls them and compares the whole
// record with an expected list, so a missing, extra or misplaced call fails a test. Tracer appends
// its id and the hook's name to the shared journal, which the fixture empties before a test
// begins. The tests build small scenes inside the callback of loadSceneNow, often clear the
// journal once the load is done, and then trigger the change under test. What depends on per-frame
// work is driven by explicit calls to frame.
std::vector<std::string> journal;

class Tracer : public Component {
  public:
    Tracer() = default;
    explicit Tracer(std::string i) : id(std::move(i)) {}
    std::string id;
    void awake() override { journal.push_back(id + ".awake"); }
    void onEnable() override { journal.push_back(id + ".enable"); }
    void start() override { journal.push_back(id + ".start"); }
    void update() override { journal.push_back(id + ".update"); }
    void onDisable() override { journal.push_back(id + ".disable"); }
    void onDestroy() override { journal.push_back(id + ".destroy"); }
};

// Destroys its own object at its earliest creation, as the system object's guard does.
class SelfDestroyer : public Tracer {
  public:
    void awake() override {
        Tracer::awake();
        object().destroy();
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    // The id is set after addComponent returns, so this helper suits objects whose awake is still
    // to come, as inside a scene's build callback. On a live object awake runs within addComponent
    // and would be recorded with an empty id.
    Tracer& add(Object& o, const std::string& id) {
        auto& t = o.addComponent<Tracer>();
        t.id = id;
        return t;
    }
    Runtime rt;
};

TEST_F(LifecycleTest, EveryAwakeBeforeAnyStartAtSceneLoad) {
    rt.loadSceneNow("A", [&](Scene& s) {
        auto& a = rt.createObject("a", nullptr, &s);
        add(a, "a");
        auto& b = rt.createObject("b", &a);
        add(b, "b");
        add(rt.createObject("c", nullptr, &s), "c");
    });
    // Awake and enable run as a pair for one component before the next is touched, while the
    // starts wait until all three pairs are done. No frame is run here: the load itself makes the
    // start calls.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable", "c.awake",
                                        "c.enable", "a.start", "b.start", "c.start"}));
}

TEST_F(LifecycleTest, InactiveAndDisabledWaitUntilTurnedOn) {
    Tracer* disabled = nullptr;
    Object* hidden = nullptr;
    rt.loadSceneNow("A", [&](Scene& s) {
        hidden = &rt.createObject("hidden", nullptr, &s);
        // Switched off before the component is added, so even awake is held back. That differs
        // from the disabled component below, whose object is active.
        hidden->setActive(false);
        add(*hidden, "h");
        auto& d = rt.createObject("d", nullptr, &s);
        disabled = &add(d, "d");
        disabled->setEnabled(false);
    });
    // A disabled component on an active object is awoken but not enabled or started.
    EXPECT_EQ(journal, (std::vector<std::string>{"d.awake"}));
    journal.clear();
    hidden->setActive(true);
    disabled->setEnabled(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.awake", "h.enable", "d.enable"}));
    journal.clear();
    // Turning them on outside a frame gave awake and enable at once but left the starts owed. This
    // frame pays both starts before it makes either update call.
    rt.frame(1 / 60.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"h.start", "d.start", "h.update", "d.update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenButNotThoseOffByThemselves) {
    Object *p = nullptr, *off = nullptr;
    rt.loadSceneNow("A", [&](Scene& s) {
        p = &rt.createObject("p", nullptr, &s);
        add(*p, "p");
        add(rt.createObject("on", p), "on");
        off = &rt.createObject("off", p);
        add(*off, "off");
        off->setActive(false);
    });
    journal.clear();
    // "off" was already inactive by its own flag, so it has nothing to disable and must not show
    // up in the journal.
    p->setActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "on.disable"}));
    journal.clear();
    p->setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p.enable", "on.enable"}));
    // Its own flag outlives the parent's round trip: the parent is active again, yet the child
    // still counts as inactive.
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, SceneChangeDestroysAllButSurvivors) {
    Object* keep = nullptr;
    rt.loadSceneNow("A", [&](Scene& s) {
        keep = &rt.createObject("keep", nullptr, &s);
        add(*keep, "keep");
        add(rt.createObject("go", nullptr, &s), "go");
    });
    keep->dontDestroyOnLoad();
    journal.clear();
    rt.loadSceneNow("B", [&](Scene& s) { add(rt.createObject("new", nullptr, &s), "new"); });
    // The old scene is torn down before the new one awakens. "keep" is absent from the list, so
    // surviving a load means no hook runs again, neither disable and enable nor a second start.
    EXPECT_EQ(journal, (std::vector<std::string>{"go.disable", "go.destroy", "new.awake",
                                                 "new.enable", "new.start"}));
    EXPECT_EQ(rt.activeScene()->name(), "B");
    EXPECT_EQ(rt.findPath("keep"), keep);
    EXPECT_EQ(rt.findPath("go"), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringAwakeSkipsStartAndFinds) {
    rt.loadSceneNow("A", [&](Scene& s) {
        auto& o = rt.createObject("dup", nullptr, &s);
        o.addComponent<SelfDestroyer>().id = "dup";
    });
    // Destroyed before it was ever enabled: only its destruction follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"dup.awake", "dup.destroy"}));
    // This lookup also covers inactive objects, so a null result means the object is gone and not
    // merely switched off.
    EXPECT_EQ(rt.findIncludingInactive("dup"), nullptr);
}

TEST_F(LifecycleTest, DestroyInsideAFrameWaitsForTheFrameEnd) {
    Ref<Object> victim;
    rt.loadSceneNow("A", [&](Scene& s) {
        auto& o = rt.createObject("v", nullptr, &s);
        add(o, "v");
        victim = &o;
    });
    class Killer : public Component {
      public:
        Ref<Object> target;
        bool sawAlive = false;
        void update() override {
            // The weak reference turns false once the target is destroyed, which makes a later
            // update harmless.
            if (!target) return;
            target->destroy();
            sawAlive = static_cast<bool>(target);  // still there until the frame ends
        }
    };
    // Created after the load, so the killer is already live and gets its first update in the
    // single frame below.
    auto& k = rt.createObject("k").addComponent<Killer>();
    k.target = victim;
    rt.frame(1 / 60.f);
    EXPECT_TRUE(k.sawAlive);
    EXPECT_FALSE(victim);  // the weak reference saw the destruction
}

TEST_F(LifecycleTest, ComponentAddedToLiveObjectAwakensAtOnceAndStartsNextFrame) {
    rt.loadSceneNow("A", [&](Scene& s) { rt.createObject("o", nullptr, &s); });
    // The id goes through the constructor because awake fires inside addComponent, before a caller
    // could assign it.
    rt.findPath("o")->addComponent<Tracer>("late");
    EXPECT_EQ(journal, (std::vector<std::string>{"late.awake", "late.enable"}));
    rt.frame(1 / 60.f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"late.awake", "late.enable", "late.start", "late.update"}));
}

}  // namespace
