/*
 * Checks that buttons, toggles and sliders turn pointer input and setter calls into named
 * operations on other components, and that these bindings survive reading from scene data. The
 * fixture places the widgets on a canvas and two receivers on a separate root object, Sistema. A
 * test fills a widget's binding list, drives the widget by pointer and frame or by calling it
 * directly, then compares the calls the receivers recorded. Pointer input takes effect when a
 * frame runs, whereas click() and the setters act at once.
 */
#include <gtest/gtest.h>

#include "engine/core/codecs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "fake_read_context.h"
#include "ui_scene.h"

namespace {

using engine::Json;
using engine::Vec2;
using ui_test::Place;

// Records every call that reaches it, with its argument.
class UiTestReceiver : public engine::Component {
  public:
    // Kept in order of arrival. Floats go through std::to_string, which prints six decimals, so
    // 0.25 is recorded as "SetVolume 0.250000".
    std::vector<std::string> calls;
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Flag(bool b) { calls.push_back(std::string("Flag ") + (b ? "true" : "false")); }
    void Poke() { calls.push_back("Poke"); }
    void DestroyVictim() {
        calls.push_back("DestroyVictim");
        if (victim) victim->destroy();
    }
    // Not owned. While it is null, DestroyVictim just records its call.
    engine::Object* victim = nullptr;
};
// Bindings find operations by these registered strings, so a method left out here cannot be
// reached from a widget.
REFUGIO_TEST_COMPONENT(UiTestReceiver, t) {
    t.op("SetVolume", &UiTestReceiver::SetVolume);
    t.op("Pick", &UiTestReceiver::Pick);
    t.op("Say", &UiTestReceiver::Say);
    t.op("Flag", &UiTestReceiver::Flag);
    t.op("Poke", &UiTestReceiver::Poke);
    t.op("DestroyVictim", &UiTestReceiver::DestroyVictim);
}

// A second receiver type with an operation of the same name.
class UiTestOtherReceiver : public engine::Component {
  public:
    int pokes = 0;
    void Poke() { ++pokes; }
};
REFUGIO_TEST_COMPONENT(UiTestOtherReceiver, t) {
    t.op("Poke", &UiTestOtherReceiver::Poke);
}

// A null target stands for the widget's own object, an empty component name for every component on
// the target that has the operation, and a default Arg for no fixed argument.
engine::UiBinding binding(engine::Object* target, std::string op, engine::Arg arg = {},
                          std::string component = "") {
    engine::UiBinding b;
    b.target.reset(target);
    b.op = std::move(op);
    b.arg = std::move(arg);
    b.component = std::move(component);
    return b;
}

class Widgets : public ui_test::UiScene {
  public:
    void SetUp() override {
        build([&](engine::Object& root) {
            // A root object beside the canvas rather than under it, so the receivers outlive a
            // destroyed widget.
            sistema = &rt.createObject("Sistema", nullptr, root.scene());
            receiver = &sistema->addComponent<UiTestReceiver>();
            other = &sistema->addComponent<UiTestOtherReceiver>();
            auto& b =
                image("Boton", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}});
            button = &b.object().addComponent<engine::Button>();
            // Covers 0..50 by 550..600 on the screen, away from the button. As a later sibling it
            // is in front of the button wherever the two overlap.
            elsewhere = &image("Otro", root, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}});
            auto& s =
                image("Volumen", root, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 20}});
            slider = &s.object().addComponent<engine::Slider>();
            auto& t = image("Invertir", root, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40}});
            toggle = &t.object().addComponent<engine::Toggle>();
        });
    }
    // Reads through the current receiver, so it stays right after a rebuild. It must not be used
    // once Sistema is destroyed.
    std::vector<std::string>& calls() { return receiver->calls; }

    engine::Object* sistema = nullptr;
    UiTestReceiver* receiver = nullptr;
    UiTestOtherReceiver* other = nullptr;
    engine::Button* button = nullptr;
    engine::Image* elsewhere = nullptr;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
};

TEST_F(Widgets, ButtonBindingsReachTheirOperationWithTheirArgument) {
    struct Case {
        const char* what;
        std::string op;
        engine::Arg arg;
        std::string component;
        std::vector<std::string> calls;
        int otherPokes;
    };
    // An int argument is converted for a float parameter, but not for a string one: that call is
    // dropped. Without a component name, Poke reaches both receivers; with one, the first receiver
    // records nothing.
    const Case cases[] = {
        {"a whole number to a float operation", "SetVolume", 1, "", {"SetVolume 1.000000"}, 0},
        {"a float", "SetVolume", 0.25f, "", {"SetVolume 0.250000"}, 0},
        {"an int", "Pick", 3, "", {"Pick 3"}, 0},
        {"a string", "Say", std::string("hola"), "", {"Say hola"}, 0},
        {"a bool", "Flag", true, "", {"Flag true"}, 0},
        {"no argument, every component that has it", "Poke", {}, "", {"Poke"}, 1},
        {"no argument, one named type", "Poke", {}, "UiTestOtherReceiver", {}, 1},
        {"an operation nobody has", "Nada", {}, "", {}, 0},
        {"an argument the operation does not take", "Say", 2, "", {}, 0},
    };
    for (const auto& c : cases) {
        // New receivers for each case, so recorded calls and pokes start from nothing. The binding
        // has to be made afterwards, because it points at the new Sistema.
        SetUp();
        button->onClick = {binding(sistema, c.op, c.arg, c.component)};
        clickAt(centreOf(button->object()));
        EXPECT_EQ(calls(), c.calls) << c.what;
        EXPECT_EQ(other->pokes, c.otherPokes) << c.what;
    }
}

TEST_F(Widgets, AMissedOperationIsLogged) {
    button->onClick = {binding(sistema, "Nada")};
    // Needs neither pointer nor frame: the bindings run inside the call, so the log line is there
    // when it returns.
    button->click();
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find("\"Nada\""), std::string::npos)
        << rt.log().lines().back();
}

TEST_F(Widgets, ABindingWithoutTargetCallsTheWidgetsOwnObject) {
    // Both this receiver and the one on Sistema have Poke. Only the one on the button's own object
    // may record it.
    auto& own = button->object().addComponent<UiTestReceiver>();
    button->onClick = {binding(nullptr, "Poke")};
    button->click();
    EXPECT_EQ(own.calls, std::vector<std::string>{"Poke"});
    EXPECT_TRUE(calls().empty());
}

TEST_F(Widgets, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        // Runs a frame between press and release, so the press is handled at its own position
        // before the pointer moves.
        bool twoFrames;
        // May be empty; calling an empty std::function throws, hence the test before it is used.
        std::function<void(Widgets&)> change;
        size_t clicks;
    };
    // The first point is the button's centre. The second lies inside the other image, in the
    // bottom-left corner.
    Vec2 on{400, 300}, off{25, 575};
    const Case cases[] = {
        {"press and release on it, one frame", on, on, false, {}, 1},
        {"press and release on it, two frames", on, on, true, {}, 1},
        {"press on it, release elsewhere", on, off, true, {}, 0},
        {"press elsewhere, release on it", off, on, true, {}, 0},
        {"not interactable", on, on, false, [](Widgets& w) { w.button->interactable = false; }, 0},
        {"under a group that is not interactable", on, on, false,
         [](Widgets& w) {
             w.button->object().addComponent<engine::CanvasGroup>().interactable = false;
         },
         0},
        {"under a group that lets rays through", on, on, false,
         [](Widgets& w) {
             w.button->object().addComponent<engine::CanvasGroup>().blocksRaycasts = false;
         },
         0},
        {"its image takes no hits", on, on, false,
         [](Widgets& w) {
             w.button->object().getComponent<engine::Image>()->raycastTarget = false;
         },
         0},
        {"covered by another image", on, on, false,
         [](Widgets& w) {
             // Growing from the bottom-left corner, 2000x2000 covers the whole 800x600 screen, and
             // this image is in front of the button.
             w.elsewhere->object().getComponent<engine::RectTransform>()->sizeDelta = {2000, 2000};
         },
         0},
    };
    for (const auto& c : cases) {
        SetUp();
        button->onClick = {binding(sistema, "Poke")};
        if (c.change) c.change(*this);
        input.setPointer(c.down);
        input.pointerDown();
        if (c.twoFrames) rt.frame(1 / 60.f);
        input.setPointer(c.up);
        input.pointerUp();
        rt.frame(1 / 60.f);
        EXPECT_EQ(calls().size(), c.clicks) << c.what;
    }
}

TEST_F(Widgets, AButtonTakesTheClickOfAChildImage) {
    // This scene replaces the fixture's. Only the pointers assigned here are valid afterwards;
    // other, slider and toggle still refer to the old scene.
    build([&](engine::Object& root) {
        sistema = &rt.createObject("Sistema", nullptr, root.scene());
        receiver = &sistema->addComponent<UiTestReceiver>();
        engine::Object& b = element("Boton", root);
        // The button has no graphic of its own, so a hit on its 20x20 child, 390..410 by 290..310,
        // is what leads to it.
        button = &b.addComponent<engine::Button>();
        image("Icono", b, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    });
    button->onClick = {binding(sistema, "Poke")};
    clickAt({400, 300});
    EXPECT_EQ(calls().size(), 1u);
    clickAt({440, 300});  // inside the button's rectangle, but there is no graphic there
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(Widgets, ToggleNotifiesOnChangesThroughItsSetterOnly) {
    toggle->onValueChanged = {binding(sistema, "Flag")};
    // Puts the toggle in a known state first, so the next call is certain to be a repeat.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(calls().empty());
    toggle->setIsOn(true);  // the same state
    EXPECT_TRUE(calls().empty());
    toggle->setIsOn(false);
    EXPECT_EQ(calls(), std::vector<std::string>{"Flag false"});
    // A click flips the state and notifies just as the setter does.
    clickAt(centreOf(toggle->object()));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Flag false", "Flag true"}));
}

TEST_F(Widgets, ToggleBoundToAnOperationWithoutArgument) {
    toggle->onValueChanged = {binding(sistema, "Poke")};
    // The new state is offered as the argument, yet an operation that takes none is still called.
    // The toggle starts off, so this is a real change.
    toggle->setIsOn(true);
    EXPECT_EQ(calls(), std::vector<std::string>{"Poke"});
}

TEST_F(Widgets, ToggleShowsItsCheckMarkWhileOn) {
    auto& mark = image("Marca", toggle->object());
    toggle->graphic.reset(&mark);
    // The toggle is already off here, so the mark must be refreshed even when the state does not
    // change and no one is notified.
    toggle->setIsOnWithoutNotify(false);
    EXPECT_FALSE(mark.enabled());
    toggle->setIsOn(true);
    EXPECT_TRUE(mark.enabled());
}

TEST_F(Widgets, SliderNotifiesOnChangesThroughItsSetterOnly) {
    slider->onValueChanged = {binding(sistema, "SetVolume")};
    slider->setValueWithoutNotify(0.7f);
    EXPECT_FLOAT_EQ(slider->value, 0.7f);
    EXPECT_TRUE(calls().empty());
    slider->setValue(0.7f);  // the same value
    EXPECT_TRUE(calls().empty());
    slider->setValue(0.4f);
    EXPECT_EQ(calls(), std::vector<std::string>{"SetVolume 0.400000"});
    // The value is limited to the slider's range before it is compared with the current one. So 5
    // becomes 1 and notifies, and 7 also becomes 1, which is no change.
    slider->setValue(5);  // held at the top
    EXPECT_FLOAT_EQ(slider->value, 1);
    slider->setValue(7);  // still the top: no change
    EXPECT_EQ(calls(), (std::vector<std::string>{"SetVolume 0.400000", "SetVolume 1.000000"}));
}

TEST_F(Widgets, SliderFixedArgumentWinsOverItsValue) {
    // A binding with its own argument ignores what the widget would pass: Pick gets 9, not 0.5.
    slider->onValueChanged = {binding(sistema, "Pick", 9)};
    slider->setValue(0.5f);
    EXPECT_EQ(calls(), std::vector<std::string>{"Pick 9"});
}

TEST_F(Widgets, SliderFollowsAPointerDrag) {
    // The slider spans x 300..500 at y 480..500.
    slider->onValueChanged = {binding(sistema, "SetVolume")};
    input.setPointer({350, 490});
    input.pointerDown();
    rt.frame(1 / 60.f);
    // The pointer is 50 pixels into a width of 200, so the value is 50 / 200 = 0.25.
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    // Once pressed, the slider keeps following the pointer outside its rectangle. Only x counts,
    // held at the right end.
    input.setPointer({900, 100});  // dragged far off to the right, held
    rt.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(slider->value, 1);
    input.pointerUp();
    rt.frame(1 / 60.f);
    // The slider's left end would give 0 if the drag were still on, so an unchanged 1 shows that
    // the release ended it.
    input.setPointer({300, 490});  // released: moving no longer drags
    rt.frame(1 / 60.f);
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"SetVolume 0.250000", "SetVolume 1.000000"}));
}

TEST_F(Widgets, SliderMovesItsFillAndHandle) {
    auto& fill = element("Fill", slider->object()).addComponent<engine::RectTransform>();
    auto& handle = element("Handle", slider->object()).addComponent<engine::RectTransform>();
    slider->fillRect.reset(&fill);
    slider->handleRect.reset(&handle);
    // The range is set before the value; with the top still at 1, 12.5 would be cut down to it.
    // The position is then (12.5 - 10) / (20 - 10) = 0.25. The fill stretches from 0 to that
    // point, while the handle has both anchors on it.
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->setValueWithoutNotify(12.5f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(fill.anchorMin.x, 0);
    EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.anchorMax.x, 0.25f);
}

TEST_F(Widgets, AnOperationThatDestroysTheButtonEndsTheClick) {
    receiver->victim = &button->object();
    // The binding list belongs to the button that the second entry destroys, so the click must
    // stop there without touching the list again. Pick is the proof: it must not be recorded.
    button->onClick = {binding(sistema, "Poke"), binding(sistema, "DestroyVictim"),
                       binding(sistema, "Pick", 2)};
    button->click();  // outside a frame the button goes at once, under its own click
    EXPECT_EQ(calls(), (std::vector<std::string>{"Poke", "DestroyVictim"}));
    EXPECT_EQ(rt.findPath("Canvas/Boton"), nullptr);
}

// ---------------------------------------------------------------- scene data

TEST_F(Widgets, BindingsReadFromSceneData) {
    ui_test::FakeReadContext ctx(rt);
    Json data = Json::parse(R"([
        {"target": {"ref": "Sistema"}, "op": "SetVolume", "arg": 1},
        {"target": {"ref": "Sistema"}, "component": "UiTestOtherReceiver", "op": "Poke"},
        {"op": "Poke"}
    ])");
    ui_test::readField(*button, "onClick", data, ctx);
    // Targets are only paths until this runs; the bindings have no objects to call before it.
    ctx.resolve();
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    ASSERT_EQ(button->onClick.size(), 3u);
    EXPECT_EQ(button->onClick[0].target.get(), sistema);
    // The argument stays the int from the data, although SetVolume takes a float. It is converted
    // when the call is made.
    EXPECT_EQ(std::get<int>(button->onClick[0].arg), 1);
    button->click();
    // The third binding aims at the button's own object, which has no receiver, so it adds no call
    // here.
    EXPECT_EQ(calls(), std::vector<std::string>{"SetVolume 1.000000"});
    EXPECT_EQ(other->pokes, 1);
    // Written back the way it was read.
    Json written = button->type()->field("onClick")->write(*button);
    EXPECT_EQ(written[0], data[0]);
    EXPECT_EQ(written[1], data[1]);
}

TEST_F(Widgets, BadBindingDataIsReported) {
    struct Case {
        const char* what;
        const char* json;
        const char* mention;
    };
    const Case cases[] = {
        {"no operation", R"({"target": {"ref": "Sistema"}})", "binding"},
        {"an argument that is a list", R"({"op": "Pick", "arg": [1]})", "argument"},
        {"an unknown component type", R"({"op": "Poke", "component": "NoSuchType"})", "NoSuchType"},
        {"a target that is not a reference", R"({"op": "Poke", "target": "Sistema"})", "target"},
        {"a target that lacks the operation", R"({"op": "Nada", "target": {"ref": "Sistema"}})",
         "Nada"},
        {"a target that is not in the scene", R"({"op": "Poke", "target": {"ref": "Nadie"}})",
         "Nadie"},
    };
    // Each case gets its own context, so errors do not add up. Some faults show while reading and
    // others, such as a path to nothing, only in resolve(); together they must give exactly one
    // error that names the culprit.
    for (const auto& c : cases) {
        ui_test::FakeReadContext ctx(rt);
        ui_test::readField(*button, "onClick", Json::array({Json::parse(c.json)}), ctx);
        ctx.resolve();
        ASSERT_EQ(ctx.errors.size(), 1u) << c.what;
        EXPECT_NE(ctx.errors[0].find(c.mention), std::string::npos)
            << c.what << ": " << ctx.errors[0];
    }
}

TEST_F(Widgets, ATargetReplacedByAnotherObjectOfTheSamePathIsFoundAgain) {
    ui_test::FakeReadContext ctx(rt);
    ui_test::readField(*button, "onClick",
                       Json::parse(R"([{"target": {"ref": "Sistema"}, "op": "Poke"}])"), ctx);
    ctx.resolve();
    // The scene's copy goes away and another object takes its name.
    sistema->destroy();
    // The binding still knows its path and looks it up again when its object is gone. The
    // fixture's sistema and receiver are dangling from here on, so the check uses the new
    // receiver.
    engine::Object& survivor = rt.createObject("Sistema");
    auto& r = survivor.addComponent<UiTestReceiver>();
    button->click();
    EXPECT_EQ(r.calls, std::vector<std::string>{"Poke"});
}

}  // namespace

namespace {

// Uses its own Runtime because the shared fixture asks for the Ui service itself, which would hide
// whether a canvas is enough to bring it in.
TEST(UiService, ACanvasAloneBringsTheClicksIn) {
    engine::Runtime rt;
    UiTestReceiver* r = nullptr;
    rt.loadSceneNow("EMENU", [&](engine::Scene& s) {
        engine::Object& c = rt.createObject("Canvas", nullptr, &s);
        c.addComponent<engine::Canvas>();
        engine::Object& b = rt.createObject("Jugar", &c);
        b.addComponent<engine::RectTransform>();
        b.addComponent<engine::Image>();
        r = &b.addComponent<UiTestReceiver>();
        b.addComponent<engine::Button>().onClick = {binding(nullptr, "Poke")};
    });
    // Checked before any frame runs: loading a scene with a canvas must already have made the
    // service exist.
    EXPECT_NE(rt.findService<engine::Ui>(), nullptr);
    auto& input = rt.service<engine::Input>();
    // The button keeps its default rectangle, which contains the middle of the screen.
    input.setPointer(input.screenSize() * 0.5f);
    input.pointerDown();
    input.pointerUp();
    rt.frame(1 / 60.f);
    EXPECT_EQ(r->calls, std::vector<std::string>{"Poke"});
}

}  // namespace
