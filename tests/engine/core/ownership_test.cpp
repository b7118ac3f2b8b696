// Which scene owns an object, and what a scene load takes away with it: objects moved between
// a scene and the persistent objects, and the pending starts and destructions of persistent
// objects when a load comes.
#include <gmock/gmock.h>

#include <map>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using namespace engine;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Follows objects through scene loads and checks which survive, which are destroyed and which
// hooks still run. The fixture serves two one-object scenes, "A" with Cocina and "B" with Patio,
// and keeps a persistent object called Sistema beside them. Tests add components that write to the
// shared diario, then destroy, reparent or load, either directly with loadSceneNow or by asking
// with loadScene in the middle of an update. Weak references tell whether an object is gone, since
// raw pointers may dangle after a load.
std::vector<std::string> diario;

class Anotador : public Component {
  public:
    explicit Anotador(std::string n) : id(std::move(n)) {}
    std::string id;
    void start() override { diario.push_back(id + ".start"); }
    void update() override { diario.push_back(id + ".update"); }
    void onDestroy() override { diario.push_back(id + ".destroy"); }
};

// Scenes by name, built by functions; the test's stand-in for the content.
class Escenas : public SceneSource {
  public:
    std::map<std::string, std::function<void(Runtime&, Scene&)>> escenas;
    // The lookup uses at, which throws for a name with no builder. The error text is left unused
    // because a builder here has no way to report failure.
    bool build(const std::string& name, Runtime& rt, Scene& into, std::string&) override {
        escenas.at(name)(rt, into);
        return true;
    }
    bool has(const std::string& name) const override { return escenas.count(name) > 0; }
};

// Runs `fn` once, in its first update.
class AlPrimerUpdate : public Component {
  public:
    explicit AlPrimerUpdate(std::function<void()> f) : fn(std::move(f)) {}
    std::function<void()> fn;
    void update() override {
        // The function is moved out and the member emptied before the call, so later updates find
        // nothing to run. The local copy also keeps the captures alive if the call leads to this
        // component's destruction.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

// Runs `fn` as it is destroyed.
class AlDestruir : public Component {
  public:
    explicit AlDestruir(std::function<void()> f) : fn(std::move(f)) {}
    std::function<void()> fn;
    // Called without a check, so it must be given a function: an empty std::function would throw.
    void onDestroy() override { fn(); }
};

class Ownership : public ::testing::Test {
  protected:
    // Also between the cases of a table: the persistent objects of the last case go first.
    void SetUp() override {
        for (Object* r : rt.persistentScene().roots()) r->destroy();
        diario.clear();
        fuente.escenas["A"] = [](Runtime& r, Scene& s) { r.createObject("Cocina", nullptr, &s); };
        fuente.escenas["B"] = [](Runtime& r, Scene& s) { r.createObject("Patio", nullptr, &s); };
        // Must come before the load by name below, which gets its builder from this source.
        rt.setSceneSource(&fuente);
        rt.loadSceneNow("A");
        keep = &rt.createObject("Sistema");
        // Without this, Sistema would belong to scene "A" and go away with it when "B" loads.
        keep->dontDestroyOnLoad();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }
    // Dereferences the result at once, so the name must exist in the scene loaded at that moment.
    Object& scene(const char* name) { return *rt.findPath(name); }

    // Declared before the runtime and so destroyed after it, because the runtime is given its
    // address.
    Escenas fuente;
    Runtime rt;
    Object* keep = nullptr;
};

// ---------------------------------------------------------------- pending starts at a load

TEST_F(Ownership, APersistentComponentMadeReadyInTheFrameThatAsksForALoadStillStarts) {
    // Three ways for a component to be owed its start. The pointer is passed by reference because
    // the first case creates the component only inside the frame.
    struct Case {
        const char* what;
        std::function<void(Object& sistema, Anotador*& a)> prepare;  // before that frame
        std::function<void(Object& sistema, Anotador*& a)> inFrame;  // in it, before the load
    } cases[] = {
        {"added", [](Object&, Anotador*&) {},
         [](Object& s, Anotador*& a) { a = &s.addComponent<Anotador>("p"); }},
        {"enabled again",
         [](Object& s, Anotador*& a) {
             a = &s.addComponent<Anotador>("p");
             // Disabled before any frame has run, so the component has never started and enabling
             // it later leaves a real first start pending.
             a->setEnabled(false);
         },
         [](Object&, Anotador*& a) { a->setEnabled(true); }},
        {"its object activated",
         [](Object& s, Anotador*& a) {
             s.setActive(false);
             a = &s.addComponent<Anotador>("p");
         },
         [](Object& s, Anotador*&) { s.setActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Anotador* a = nullptr;
        c.prepare(*keep, a);
        frames(1);
        // By the time updates run, this frame's starts have been made. What the case readies here
        // is therefore still waiting for its start when the load comes.
        scene("Cocina").addComponent<AlPrimerUpdate>([&] {
            c.inFrame(*keep, a);
            rt.loadScene("B");
        });
        frames(1);
        EXPECT_EQ(rt.activeScene()->name(), "B");
        EXPECT_THAT(diario, ElementsAre("p.start")) << "it starts at the end of the load";
        frames(1);
        // The next frame adds an update but no second start, so the load really did settle the
        // pending one.
        EXPECT_THAT(diario, ElementsAre("p.start", "p.update"));
    }
}

TEST_F(Ownership, ASceneComponentsPendingStartGoesWithItsScene) {
    scene("Cocina").addComponent<AlPrimerUpdate>([&] {
        scene("Cocina").addComponent<Anotador>("c");
        rt.loadScene("B");
    });
    // The load happens in the first frame; the second would expose a start left behind for a
    // component that no longer exists.
    frames(2);
    EXPECT_THAT(diario, ElementsAre("c.destroy"));
}

// ---------------------------------------------------------------- pending destructions

TEST_F(Ownership, APersistentObjectDestroyedByAnUnloadingSceneIsDestroyed) {
    Ref<Object> sistema(keep);
    keep->addComponent<Anotador>("p");
    // The destruction is asked for while scene "A" is being torn down, so it falls in the middle
    // of the load and must not be lost there.
    scene("Cocina").addComponent<AlDestruir>([&] { keep->destroy(); });
    rt.loadSceneNow("B");
    EXPECT_FALSE(sistema);
    // No "p.start" appears: its start was still pending, and being destroyed cancels it.
    EXPECT_THAT(diario, ElementsAre("p.destroy"));
    EXPECT_TRUE(rt.persistentScene().objects().empty());
}

TEST_F(Ownership, APersistentObjectDestroyedBeforeADeferredLoadIsDestroyed) {
    Ref<Object> sistema(keep);
    // Holds destructions back while the callback runs, so the load comes while Sistema's is still
    // pending.
    rt.deferringDestroys([&] {
        keep->destroy();
        rt.loadSceneNow("B");
    });
    EXPECT_FALSE(sistema);
    EXPECT_TRUE(rt.persistentScene().objects().empty());
}

// ---------------------------------------------------------------- moving between scenes

struct MoveCase {
    const char* what;
    bool childPersistent;  // where the child starts
    const char* parent;    // "scene", "persistent" or "none"
    // Follows the new parent; with "none" it follows the side the child came from, as a move to
    // the root does not change scenes.
    bool survivesLoad;
};

TEST_F(Ownership, AnObjectBelongsToTheSceneOfItsNewParent) {
    const MoveCase cases[] = {
        {"scene object under a persistent one", false, "persistent", true},
        {"persistent child under a scene object", true, "scene", false},
        {"scene child taken out to the root", false, "none", false},
        {"persistent child taken out to the root", true, "none", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Object& cocina = scene("Cocina");
        // The child, with a grandchild, starts under a parent where it starts.
        Object& child = rt.createObject("Hijo", c.childPersistent ? keep : &cocina);
        // Shows that the whole branch changes owner, not just the object that was moved.
        Object& grandchild = rt.createObject("Nieto", &child);
        child.addComponent<Anotador>("hijo");
        grandchild.addComponent<Anotador>("nieto");
        Object* parent = std::string(c.parent) == "persistent" ? keep
                         : std::string(c.parent) == "scene"    ? &cocina
                                                               : nullptr;
        child.setParent(parent);
        // Ownership must change with setParent itself, before any load puts it to the test.
        EXPECT_EQ(child.persistent(), c.survivesLoad);
        EXPECT_EQ(grandchild.persistent(), c.survivesLoad);
        // Lets the pending starts run first, so that after the clear the record holds only what
        // the load and later frames cause.
        frames(1);
        diario.clear();
        Ref<Object> hijo(&child), nieto(&grandchild);
        rt.loadSceneNow("B");
        EXPECT_EQ(static_cast<bool>(hijo), c.survivesLoad);
        EXPECT_EQ(static_cast<bool>(nieto), c.survivesLoad);
        if (c.survivesLoad) {
            EXPECT_THAT(diario, Not(Contains("hijo.destroy")));
            std::string path = parent ? "Sistema/Hijo/Nieto" : "Hijo/Nieto";
            EXPECT_EQ(rt.findPath(path), nieto.get());
            frames(1);
            EXPECT_THAT(diario, Contains("nieto.update"));
        } else {
            // The parent's hook comes before its child's.
            EXPECT_THAT(diario, ElementsAre("hijo.destroy", "nieto.destroy"));
        }
        // The persistent object never keeps a child that went.
        for (Object* k : keep->children()) EXPECT_EQ(k->name(), "Hijo");
        // One child remains only when it survived under Sistema, the first case. In the fourth it
        // survived too, but at the root, so the count is 0.
        EXPECT_EQ(keep->children().size(), c.survivesLoad && parent ? 1u : 0u);
    }
}

TEST_F(Ownership, DestroyingAPersistentParentTakesTheAdoptedChildAlong) {
    Object& child = rt.createObject("Hijo", &scene("Cocina"));
    child.addComponent<Anotador>("hijo");
    child.setParent(keep);
    rt.loadSceneNow("B");
    keep->destroy();
    // No frame is run: the start comes from the load, which the adopted child survives. Its
    // destruction then follows its parent's at once.
    EXPECT_THAT(diario, ElementsAre("hijo.start", "hijo.destroy"));
    EXPECT_TRUE(rt.persistentScene().objects().empty());
}

}  // namespace
