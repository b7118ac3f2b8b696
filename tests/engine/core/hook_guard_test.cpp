// Game code that throws while the engine calls it: the developer log says who, where and in
// what, the thrower is switched off, and the frame (and every other component) goes on.
#include <gmock/gmock.h>

#include <set>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

using namespace engine;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Throws "boom" from the hooks named in `en`.
class GuardThrower : public Component {
  public:
    // Names that match no hook, such as "a message", make no hook throw; those cases cause the
    // throw through explotar.
    std::set<std::string> en;
    int started = 0;

    void awake() override { maybe("awake"); }
    void onEnable() override { maybe("onEnable"); }
    void start() override {
        // Counted before the throw, so a start that fails is counted as well.
        ++started;
        maybe("start");
    }
    void update() override { maybe("update"); }
    void onDisable() override { maybe("onDisable"); }
    void onDestroy() override { maybe("onDestroy"); }
    void onClick() override { maybe("onClick"); }
    void onPointerDown() override { maybe("onPointerDown"); }
    void onPointerUp() override { maybe("onPointerUp"); }
    void onTriggerEnter(Object&) override { maybe("onTriggerEnter"); }
    void onTriggerExit(Object&) override { maybe("onTriggerExit"); }
    void explotar() { throw std::runtime_error("boom"); }
    void irseYExplotar() {
        object().destroy();  // outside a frame this component is gone from here on
        throw std::runtime_error("boom");
    }
    // The throw comes when a later frame resumes the sequence, not from the call that starts it.
    Sequence pasos() {
        co_await wait(0.05f);
        explotar();
    }

  private:
    void maybe(const char* hook) {
        if (en.count(hook)) throw std::runtime_error("boom");
    }
};

// A bystander that does not throw: its count shows whether frames still reach the other
// components.
class GuardCounter : public Component {
  public:
    int updates = 0;
    bool started = false;
    void start() override { started = true; }
    void update() override { ++updates; }
};

}  // namespace

REFUGIO_TEST_COMPONENT(GuardThrower, t) {
    // Messages, delayed calls and button bindings find these methods by the names given here.
    t.op("explotar", &GuardThrower::explotar);
    t.op("irseYExplotar", &GuardThrower::irseYExplotar);
}
REFUGIO_TEST_COMPONENT(GuardCounter, t) {}

namespace {

// A camera on +Z looking at "Casa/Telefono", a box at the origin with the thrower, a book
// beside it, a button, and a counter made after the thrower in the scene.
class HookGuard : public ::testing::Test {
  public:
    // Can be called repeatedly in one test: each call loads the scene anew and points the
    // references at the new objects.
    void build(std::set<std::string> en, bool trigger = false) {
        rt.service<Input>().setScreenSize({800, 600});
        rt.loadSceneNow("T", [&](Scene& s) {
            Object& cam = rt.createObject("Camera", nullptr, &s);
            cam.setLocalPosition({0, 0, 10});
            cam.addComponent<Camera>().isMain = true;
            Object& casa = rt.createObject("Casa", nullptr, &s);
            telefono = &rt.createObject("Telefono", &casa);
            telefono->addComponent<BoxCollider>().isTrigger = trigger;
            thrower = &telefono->addComponent<GuardThrower>();
            // Set after the component is added, yet in time for "awake" and "onEnable": the tests
            // count on those hooks running once this builder has returned.
            thrower->en = std::move(en);
            libro = &rt.createObject("Libro", nullptr, &s);
            // Starts well away from the thrower's box, so an overlap begins only when a test moves
            // it.
            libro->setLocalPosition({5, 0, 0});
            libro->addComponent<BoxCollider>().size = Vec3(0.5f);
            button = &rt.createObject("Boton", nullptr, &s).addComponent<Button>();
            counter = &rt.createObject("Otro", nullptr, &s).addComponent<GuardCounter>();
        });
    }
    void frames(int n) {
        // The fixed step turns durations into frames: 0.05 seconds is three of them.
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }
    // Presses and releases at the centre of the screen, (400, 300), where the camera sees
    // Telefono. The frame after each half lets the press be handled before the release.
    void click() {
        auto& in = rt.service<Input>();
        in.setPointer(in.screenSize() * 0.5f);
        in.pointerDown();
        frames(1);
        in.pointerUp();
        frames(1);
    }

    // Declared before the references, so it is destroyed after them. A reference reads as false
    // once its target is destroyed, which several tests check.
    Runtime rt;
    Ref<Object> telefono, libro;
    Ref<GuardThrower> thrower;
    Ref<Button> button;
    Ref<GuardCounter> counter;
};

// The hook text has two uses: it arms the thrower through build() and labels the case in failure
// messages.
struct HookCase {
    const char* hook;                     // where the thrower throws
    std::function<void(HookGuard&)> act;  // brings the throw about, after the load
    std::string operation;                // as the log names it
    bool trigger = false;                 // the thrower's box is a trigger volume
};

// Runs one scene per case and asks the same of each: a log line with component, path and
// operation, a thrower that still exists but is disabled, and frames that keep reaching the
// counter.
TEST_F(HookGuard, AThrowInAnyHookIsLoggedDisablesTheThrowerAndTheFrameGoesOn) {
    // The first three cases need no action, because loading the scene already runs awake, onEnable
    // and start.
    const HookCase cases[] = {
        {"awake", [](HookGuard&) {}, "awake"},
        {"onEnable", [](HookGuard&) {}, "onEnable"},
        {"start", [](HookGuard&) {}, "start"},
        {"update", [](HookGuard& f) { f.frames(1); }, "update"},
        {"onDisable", [](HookGuard& f) { f.telefono->setActive(false); }, "onDisable"},
        {"onClick", [](HookGuard& f) { f.click(); }, "onClick"},
        {"onPointerDown", [](HookGuard& f) { f.click(); }, "onPointerDown"},
        {"onPointerUp", [](HookGuard& f) { f.click(); }, "onPointerUp"},
        {"onTriggerEnter",
         [](HookGuard& f) {
             // Moves the book onto the thrower's trigger box; the next frame notices the overlap.
             f.libro->setLocalPosition({0, 0, 0});
             f.frames(1);
         },
         "onTriggerEnter", true},
        {"onTriggerExit",
         [](HookGuard& f) {
             // An exit needs an entry first, so the book spends one frame inside before it moves
             // away.
             f.libro->setLocalPosition({0, 0, 0});
             f.frames(1);
             f.libro->setLocalPosition({5, 0, 0});
             f.frames(1);
         },
         "onTriggerExit", true},
        {"a message", [](HookGuard& f) { f.telefono->send("explotar"); }, "explotar"},
        {"a delayed call",
         [](HookGuard& f) {
             // Five frames are about 0.083 seconds, enough to pass the 0.05 second delay with some
             // to spare.
             f.thrower->invoke("explotar", 0.05f);
             f.frames(5);
         },
         "explotar"},
        {"a sequence step",
         [](HookGuard& f) {
             f.thrower->startSequence(f.thrower->pasos());
             f.frames(5);
         },
         "a sequence step"},
        {"a tween's onComplete",
         [](HookGuard& f) {
             // Passing the thrower as owner lets the log name it and the engine disable it; a
             // callback without an owner gets a different line, tested further down.
             tween::moveLocalY(*f.telefono, 1, 0.05f)
                 .onComplete(f.thrower.get(), &GuardThrower::explotar);
             f.frames(5);
         },
         "a tween's onComplete"},
        {"a button's binding",
         [](HookGuard& f) {
             // The binding targets the object, not the component, so the log has to work out which
             // component threw.
             UiBinding b;
             b.target.reset(f.telefono.get());
             b.op = "explotar";
             f.button->onClick = {b};
             f.button->click();
         },
         "explotar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        build({c.hook}, c.trigger);
        c.act(*this);
        EXPECT_THAT(rt.log().lines(),
                    Contains("GuardThrower on Casa/Telefono threw in " + c.operation + ": boom"));
        // Stops the test here if the thrower is gone, as the next check dereferences it.
        ASSERT_TRUE(thrower);
        EXPECT_FALSE(thrower->enabled());
        EXPECT_TRUE(counter->started) << "the scene load went to its end";
        // The cases have run different numbers of frames by now, so the checks compare against
        // this starting point.
        int before = counter->updates;
        uint64_t frame = rt.time().frame;
        frames(3);
        EXPECT_EQ(rt.time().frame, frame + 3);
        EXPECT_EQ(counter->updates, before + 3);
        // Several cases expect the same "explotar" line, so one left over from an earlier case
        // would satisfy a later one.
        rt.log().clear();
    }
}

// The throw must not keep the object alive: both references have to read as empty afterwards. The
// counter's total of 3 is the one frame before that check plus the two after it.
TEST_F(HookGuard, AThrowInOnDestroyStillDestroys) {
    build({"onDestroy"});
    telefono->destroy();
    frames(1);
    EXPECT_THAT(rt.log().lines(),
                Contains("GuardThrower on Casa/Telefono threw in onDestroy: boom"));
    EXPECT_FALSE(telefono);
    EXPECT_FALSE(thrower);
    frames(2);
    EXPECT_EQ(counter->updates, 3);
}

// The throw in update switches the component off, which calls onDisable, which throws too.
// Comparing the whole log shows that each is reported once, in that order, with no further round
// over three frames.
TEST_F(HookGuard, AnOnDisableThatThrowsWhileTheThrowerIsSwitchedOffEndsThere) {
    build({"update", "onDisable"});
    frames(3);
    EXPECT_EQ(rt.log().lines(),
              (std::vector<std::string>{"GuardThrower on Casa/Telefono threw in update: boom",
                                        "GuardThrower on Casa/Telefono threw in onDisable: boom"}));
    EXPECT_FALSE(thrower->enabled());
    EXPECT_EQ(counter->updates, 3);
}

TEST_F(HookGuard, AStartThatThrowsIsNotRetriedWhenEnabledAgain) {
    build({"start"});
    // Disarmed so that a second start would succeed quietly and show up only as a count of 2.
    thrower->en.clear();
    thrower->setEnabled(true);
    frames(2);
    EXPECT_EQ(thrower->started, 1);
    EXPECT_TRUE(thrower->enabled());
}

TEST_F(HookGuard, SomethingOtherThanAStandardExceptionIsNamedToo) {
    build({});
    // This local type is not registered here, so the check below leaves out the type name and
    // begins at the object's path.
    class Raro : public Component {
      public:
        void update() override { throw 42; }
    };
    telefono->addComponent<Raro>();
    frames(2);
    // One line after two frames means the component was switched off after its first throw. The
    // assertion also guards the index that follows.
    ASSERT_EQ(rt.log().lines().size(), 1u);
    EXPECT_THAT(rt.log().lines()[0],
                HasSubstr("on Casa/Telefono threw in update: an exception of unknown type"));
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(HookGuard, AComponentThatDestroyedItselfBeforeThrowingIsOnlyNamedByWhatItDid) {
    build({});
    // Outside a frame the destruction is carried out at once, before the throw.
    telefono->send("irseYExplotar");
    // With the component gone there is no type or path left to report, so the log line gives only
    // the operation.
    EXPECT_FALSE(thrower);
    EXPECT_THAT(rt.log().lines(),
                Contains("irseYExplotar, by a component it destroyed, threw: boom"));
    frames(1);
    EXPECT_EQ(counter->updates, 1);
}

TEST_F(HookGuard, ATweenCallbackWithoutAnOwnerNamesTheTweensObject) {
    build({});
    bool after = false;
    tween::moveLocalY(*telefono, 1, 0.05f).onComplete([] { throw std::runtime_error("boom"); });
    // Has the same duration as the throwing tween, so it shows that one failed callback does not
    // stop the others from being called.
    tween::moveLocalY(*libro, 1, 0.05f).onComplete([&] { after = true; });
    frames(5);
    EXPECT_THAT(rt.log().lines(), Contains("A tween's onComplete on Casa/Telefono threw: boom"));
    EXPECT_TRUE(after) << "the other tween still completes";
    EXPECT_TRUE(thrower->enabled()) << "no component answers for it";
}

TEST_F(HookGuard, AThrowDuringALoadedScenesStartLeavesTheSceneLoaded) {
    // Both hooks are armed, but awake comes first and its throw disables the component, so start
    // is not reached and its count stays 0.
    build({"awake", "start"});
    EXPECT_EQ(rt.activeScene()->name(), "T");
    EXPECT_THAT(rt.log().lines(), Contains("GuardThrower on Casa/Telefono threw in awake: boom"));
    // Switched off at its earliest creation, it is neither enabled nor started.
    EXPECT_EQ(thrower->started, 0);
    // The component created after the thrower still gets its start during the same load.
    EXPECT_TRUE(counter->started);
}

}  // namespace
