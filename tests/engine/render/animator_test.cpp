/*
 * Plays animation clips on a small scene and checks what they do to positions, rotations, scales,
 * active flags and message receivers. A trigger name picks the clip, frames of 1/60 s move its
 * time on, and the tests read the objects back after a known number of frames. The events fixture
 * builds on the basic one and adds receivers that note each message with the clip time and can
 * hide or restart the animator from inside it. The last tests feed clips as JSON through the
 * registered "clips" field, checking both the values read and the errors reported.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/ui/fake_read_context.h"

namespace {

// Hears the messages an animation sends, with the clip time they arrive at.
class AnimTestReceiver : public engine::Component {
  public:
    // Each entry is the message and the clip time when it arrived, or -1 if no animator was set.
    std::vector<std::pair<std::string, float>> heard;
    engine::Animator* animator = nullptr;  // when set, the receiver acts on it
    void note(const std::string& what) {
        heard.emplace_back(what, animator ? animator->clipTime() : -1.0f);
    }
    void Cortar() { note("Cortar"); }
    // Switches the animator's object off while the animator is still in the middle of sending
    // events.
    void Esconder() {
        note("Esconder");
        if (animator) animator->object().setActive(false);
    }
    // Restarts the clip from inside its own event. The count includes the message just noted, so
    // the first and second hearing restart it and the third does not: three messages in all.
    void Repetir() {
        note("Repetir");
        if (animator && heard.size() < 3) animator->setTrigger("cortar");
    }
};
// Events name their message as text, so a handler has to be registered under that name before an
// event can reach it.
REFUGIO_TEST_COMPONENT(AnimTestReceiver, t) {
    t.op("Cortar", &AnimTestReceiver::Cortar);
    t.op("Esconder", &AnimTestReceiver::Esconder);
    t.op("Repetir", &AnimTestReceiver::Repetir);
}

using engine::AnimatedProperty;
using engine::AnimationKey;
using engine::Json;
using engine::Vec3;

// One helper for both kinds of key: transform keys use value and leave active false, while Active
// keys pass an empty value and set active.
AnimationKey key(const char* target, AnimatedProperty p, float time, Vec3 value,
                 bool active = false) {
    return AnimationKey{target, p, time, value, active};
}

class AnimatorTest : public ::testing::Test {
  public:
    void SetUp() override {
        // Lapiz and Marca are children of the animator's object, so clips can name them without a
        // leading slash. Marca starts switched off so that its Active key has something to change.
        rt.loadSceneNow("T", [&](engine::Scene& s) {
            engine::Object& root = rt.createObject("Libreta", nullptr, &s);
            animator = &root.addComponent<engine::Animator>();
            lapiz = &rt.createObject("Lapiz", &root);
            marca = &rt.createObject("Marca", &root);
            marca->setActive(false);
        });
        // The clip lasts 1 s, the time of its last keys. Position has keys from 0 to 1 s, rotation
        // only from 0.5 s, and the empty target of the scale key means the animator's own object.
        engine::AnimationClip anotar{
            "anotar",
            {key("Lapiz", AnimatedProperty::LocalPosition, 0, {0, 0, 0}),
             key("Lapiz", AnimatedProperty::LocalPosition, 1, {0, 10, 0}),
             key("Lapiz", AnimatedProperty::LocalRotation, 0.5f, {0, 0, 0}),
             key("Lapiz", AnimatedProperty::LocalRotation, 1, {0, 0, 90}),
             key("Marca", AnimatedProperty::Active, 0.5f, {}, true),
             key("", AnimatedProperty::LocalScale, 1, {2, 2, 2})}};
        animator->clips = {anotar};
    }
    // Runs whole frames, rounding to the nearest count: 0.25 s gives 15 frames. Without the added
    // half, a product that lands just below a whole number would lose a frame.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) rt.frame(1 / 60.f);
    }

    engine::Runtime rt;
    // These point into the scene held by rt and are set again by SetUp for each test.
    engine::Animator* animator = nullptr;
    engine::Object* lapiz = nullptr;
    engine::Object* marca = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOverTime) {
    rt.frame(1 / 60.f);  // the animator has started
    // A turn that the clip does not contain, so the check at 0.25 s can tell an untouched rotation
    // from one set early to the first key's zero.
    lapiz->setLocalRotation(engine::quatFromEuler({0, 45, 0}));
    animator->setTrigger("anotar");
    // The trigger acts at once: the clip is playing and its key at time 0 is applied before
    // another frame runs.
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->playingTrigger(), "anotar");
    EXPECT_EQ(lapiz->localPosition(), Vec3(0));
    // At 0.25 s the position is a quarter of the way from 0 to 10, so y is 2.5.
    seconds(0.25f);
    EXPECT_NEAR(lapiz->localPosition().y, 2.5f, 1e-3);
    // Before its first key a property is left alone.
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().y, 45, 1e-2));
    EXPECT_FALSE(marca->activeSelf());
    EXPECT_EQ(animator->object().localScale(), Vec3(1));  // a lone key waits for its time
    // At 0.75 s y is 7.5. The rotation runs from 0.5 s to 1 s, so it is halfway from 0 to 90
    // degrees, and Marca's key at 0.5 s has passed.
    seconds(0.5f);
    EXPECT_NEAR(lapiz->localPosition().y, 7.5f, 1e-3);
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().z, 45, 1e-2));
    EXPECT_TRUE(marca->activeSelf());
    // This goes to 1.25 s, past the end. The last keys must hold exactly, with no running on
    // beyond them, and the lone scale key has now taken effect.
    seconds(0.5f);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_NEAR(lapiz->localPosition().y, 10, 1e-4);
    EXPECT_TRUE(engine::anglesClose(lapiz->localEulerAngles().z, 90, 1e-2));
    EXPECT_EQ(animator->object().localScale(), Vec3(2));
    // Nothing moves once the clip is over.
    lapiz->setLocalPosition({5, 5, 5});
    seconds(0.2f);
    EXPECT_EQ(lapiz->localPosition(), Vec3(5));
}

TEST_F(AnimatorTest, SettingTheTriggerAgainRestartsTheClip) {
    rt.frame(1 / 60.f);
    animator->setTrigger("anotar");
    seconds(0.9f);
    // Undoes by hand what the first playing did at 0.5 s, so that only a second passing of the key
    // can switch Marca on again.
    marca->setActive(false);
    animator->setTrigger("anotar");
    // The restart puts the pencil back on its first key before any frame runs.
    EXPECT_EQ(lapiz->localPosition(), Vec3(0));
    seconds(0.6f);
    EXPECT_TRUE(marca->activeSelf());  // the switch happens again
}

TEST_F(AnimatorTest, AnUnknownTriggerChangesNothingAndIsLogged) {
    // The name must turn up in the last log line, so that the message says which trigger was
    // wrong.
    animator->setTrigger("Salir");
    EXPECT_FALSE(animator->isPlaying());
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find("Salir"), std::string::npos);
}

TEST_F(AnimatorTest, AnAnimatorThatSwitchesItsOwnObjectOffStops) {
    // The position key at 1 s keeps the clip longer than the 0.5 s played below, so a stopped
    // animator shows that the switch ended it and not the clip's length.
    animator->clips.push_back({"apagar",
                               {key("", AnimatedProperty::Active, 0.1f, {}, false),
                                key("Lapiz", AnimatedProperty::LocalPosition, 1, {0, 3, 0})}});
    rt.frame(1 / 60.f);
    animator->setTrigger("apagar");
    seconds(0.5f);
    EXPECT_FALSE(animator->object().activeSelf());
    EXPECT_FALSE(animator->isPlaying());
}

// Adds two receivers for the two ways of naming a target: enRejilla sits on a scene root and is
// reached as "/Rejilla", enLapiz sits on a child of the animator and is reached as "Lapiz".
class AnimatorEventsTest : public AnimatorTest {
  public:
    void SetUp() override {
        AnimatorTest::SetUp();
        rejilla = &rt.createObject("Rejilla", nullptr, rt.activeScene());
        enRejilla = &rejilla->addComponent<AnimTestReceiver>();
        enRejilla->animator = animator;
        enLapiz = &lapiz->addComponent<AnimTestReceiver>();
        enLapiz->animator = animator;
        // Lets the new objects and components start before a test sets its first trigger.
        rt.frame(1 / 60.f);
    }
    // The single key at 1 s gives the clip a length of at least 1 s, whatever events it is given.
    static engine::AnimationClip cortar(std::vector<engine::AnimationEvent> events) {
        return {"cortar",
                {key("Lapiz", AnimatedProperty::LocalPosition, 1, {0, 1, 0})},
                std::move(events)};
    }
    using Heard = std::vector<std::pair<std::string, float>>;
    // Drops the times, for tests that care only about which messages came and in what order.
    static std::vector<std::string> names(const Heard& h) {
        std::vector<std::string> out;
        for (auto& [n, t] : h) out.push_back(n);
        return out;
    }

    engine::Object* rejilla = nullptr;
    AnimTestReceiver* enRejilla = nullptr;
    AnimTestReceiver* enLapiz = nullptr;
};

TEST_F(AnimatorEventsTest, EventsSendTheirMessagesOnceWhenTheClipTimeComes) {
    // Out of order on purpose: they go by time; the clip lasts until its last event.
    animator->clips = {cortar({{2.5f, "Cortar", "/Rejilla"}, {0.5f, "Cortar", "Lapiz"}})};
    animator->setTrigger("cortar");
    // 27 frames reach 0.45 s, just short of the first event, and the next 6 reach 0.55 s, just
    // past it. The same steps surround the 2.5 s event below: 2.45 s, then 2.55 s.
    seconds(0.45f);
    EXPECT_TRUE(enLapiz->heard.empty());
    seconds(0.1f);
    ASSERT_EQ(enLapiz->heard.size(), 1u);
    EXPECT_NEAR(enLapiz->heard[0].second, 0.5f, 1.0f / 60);
    seconds(1.9f);
    EXPECT_TRUE(enRejilla->heard.empty()) << "the keys end at 1 s, the clip plays on";
    EXPECT_TRUE(animator->isPlaying());
    seconds(0.1f);
    EXPECT_EQ(names(enRejilla->heard), std::vector<std::string>{"Cortar"});
    EXPECT_FALSE(animator->isPlaying());
    seconds(3);
    EXPECT_EQ(enRejilla->heard.size(), 1u);
    EXPECT_EQ(enLapiz->heard.size(), 1u);

    // Each playing of the clip sends them again; an event at 0 goes with the trigger.
    animator->clips[0].events.push_back({0, "Cortar", ""});
    // The event just added has an empty target, which is the animator's own object, so this
    // receiver hears it. It must be there before the trigger, because the event at 0 is sent
    // inside setTrigger.
    auto& propio = animator->object().addComponent<AnimTestReceiver>();
    animator->setTrigger("cortar");
    EXPECT_EQ(propio.heard.size(), 1u);
    seconds(3);
    EXPECT_EQ(enRejilla->heard.size(), 2u);
    EXPECT_EQ(enLapiz->heard.size(), 2u);
}

TEST_F(AnimatorEventsTest, AReceiverMayHideTheAnimatorOrRestartItsClip) {
    // Hiding the animator's object ends the clip: the later events never go.
    animator->clips = {cortar(
        {{0.2f, "Esconder", "/Rejilla"}, {0.2f, "Cortar", "/Rejilla"}, {1, "Cortar", "/Rejilla"}})};
    // The first two events share the time 0.2 s. The hide comes first, and even its neighbour due
    // at the same moment must then stay unsent.
    animator->setTrigger("cortar");
    seconds(2);
    EXPECT_EQ(names(enRejilla->heard), std::vector<std::string>{"Esconder"});
    EXPECT_FALSE(animator->isPlaying());

    // Restarting from a message starts the clip's events over, and nothing is sent twice
    // for one pass.
    animator->object().setActive(true);
    enRejilla->heard.clear();
    animator->clips = {cortar({{0.3f, "Repetir", "/Rejilla"}})};
    // Each pass reaches the event after 0.3 s and the receiver restarts it twice, so all three
    // passes fit in the 2 s played here.
    animator->setTrigger("cortar");
    seconds(2);
    EXPECT_EQ(names(enRejilla->heard), (std::vector<std::string>{"Repetir", "Repetir", "Repetir"}));
}

TEST_F(AnimatorEventsTest, KeysMayMoveAnObjectNamedFromTheSceneRoots) {
    // The doorway's animation swings a door that is no child of it.
    animator->clips = {{"abrir",
                        {key("/Rejilla", AnimatedProperty::LocalRotation, 0, {0, 0, 0}),
                         key("/Rejilla", AnimatedProperty::LocalRotation, 1, {0, -100, 0}),
                         key("/Nada", AnimatedProperty::LocalPosition, 1, {1, 1, 1})}}};
    // At 0.5 s the door is halfway from 0 to -100 degrees. The key for "/Nada", which matches no
    // object, must not keep the others from working or the clip from ending.
    animator->setTrigger("abrir");
    seconds(0.5f);
    EXPECT_TRUE(engine::anglesClose(rejilla->localEulerAngles().y, -50, 1e-2));
    seconds(0.6f);
    EXPECT_TRUE(engine::anglesClose(rejilla->localEulerAngles().y, -100, 1e-2));
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorEventsTest, PlayOnEnableStartsItsClipEachTimeTheObjectIsShown) {
    animator->clips = {cortar({{0.5f, "Cortar", "/Rejilla"}})};
    // The object is already active when this is set, so nothing starts until it is switched off
    // and on again.
    animator->playOnEnable = "cortar";
    animator->object().setActive(false);
    seconds(1);
    EXPECT_TRUE(enRejilla->heard.empty());
    animator->object().setActive(true);
    // The clip starts within setActive, before a frame has run.
    EXPECT_EQ(animator->playingTrigger(), "cortar");
    seconds(1);
    EXPECT_EQ(enRejilla->heard.size(), 1u);
    // Off and on with no frame in between still counts as being shown again.
    animator->object().setActive(false);
    animator->object().setActive(true);
    seconds(1);
    EXPECT_EQ(enRejilla->heard.size(), 2u);
}

TEST_F(AnimatorEventsTest, AnEventWithNoTargetIsLoggedAndTheClipGoesOn) {
    // The event that misses comes first, so the second one arriving proves that the clip went on.
    animator->clips = {cortar({{0.1f, "Cortar", "/Nada"}, {0.2f, "Cortar", "/Rejilla"}})};
    animator->setTrigger("cortar");
    seconds(0.5f);
    EXPECT_EQ(enRejilla->heard.size(), 1u);
    bool logged = false;
    for (auto& l : rt.log().lines()) logged |= l.find("/Nada") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(AnimatorTest, ClipsReadFromSceneData) {
    ui_test::FakeReadContext ctx(rt);
    // The second key leaves out its target, which reads as the empty string: the animator's own
    // object.
    Json data = Json::parse(R"([{"trigger": "Salir", "keys": [
        {"target": "Lapiz", "property": "localPosition", "time": 0.5, "value": [1, 2, 3]},
        {"property": "active", "time": 1, "value": false}]}])");
    ui_test::readField(*animator, "clips", data, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    ASSERT_EQ(animator->clips.size(), 1u);
    const auto& keys = animator->clips[0].keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].value, Vec3(1, 2, 3));
    EXPECT_EQ(keys[1].property, AnimatedProperty::Active);
    EXPECT_EQ(keys[1].target, "");
    // With no events, the length is the time of the last key.
    EXPECT_FLOAT_EQ(animator->clips[0].length(), 1);
    // Writing gives back the key as it was read, and a clip with no events is written without an
    // "events" entry.
    EXPECT_EQ(animator->type()->field("clips")->write(*animator)[0]["keys"][0], data[0]["keys"][0]);
    EXPECT_FALSE(animator->type()->field("clips")->write(*animator)[0].contains("events"));
}

TEST_F(AnimatorTest, EventsReadFromSceneData) {
    ui_test::FakeReadContext ctx(rt);
    // There are no keys here, so the length comes from the events alone. They stand out of time
    // order, and reading must keep them in the order given.
    Json data = Json::parse(R"([{"trigger": "cortar", "keys": [], "events": [
        {"time": 2.5, "message": "cambiaso", "target": "/Pasillo/Rejilla"},
        {"time": 0, "message": "soldar"}]}])");
    ui_test::readField(*animator, "clips", data, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    ASSERT_EQ(animator->clips.size(), 1u);
    const auto& events = animator->clips[0].events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].message, "cambiaso");
    EXPECT_EQ(events[0].target, "/Pasillo/Rejilla");
    EXPECT_FLOAT_EQ(events[0].time, 2.5f);
    EXPECT_EQ(events[1].target, "");
    EXPECT_FLOAT_EQ(animator->clips[0].length(), 2.5f);
    // The whole value must survive reading and writing, including the empty key list and the
    // target left out of the second event.
    EXPECT_EQ(animator->type()->field("clips")->write(*animator), data);

    // In order: no message, no time, a time below zero, an empty message, a field name that is not
    // known, and a message that is not text. None of them has "keys", and as just one error is
    // expected, leaving the keys out is not an error itself.
    const char* bad[] = {
        R"([{"trigger": "x", "events": [{"time": 1}]}])",
        R"([{"trigger": "x", "events": [{"message": "a"}]}])",
        R"([{"trigger": "x", "events": [{"time": -1, "message": "a"}]}])",
        R"([{"trigger": "x", "events": [{"time": 1, "message": ""}]}])",
        R"([{"trigger": "x", "events": [{"time": 1, "message": "a", "objetivo": "B"}]}])",
        R"([{"trigger": "x", "events": [{"time": 1, "message": 3}]}])",
    };
    for (const char* c : bad) {
        // A new context for each case, so that its error count starts at zero.
        ui_test::FakeReadContext bctx(rt);
        ui_test::readField(*animator, "clips", Json::parse(c), bctx);
        EXPECT_EQ(bctx.errors.size(), 1u) << c;
    }
}

TEST_F(AnimatorTest, BadClipDataIsReported) {
    // In order: no trigger, an unknown property, a vector where active needs true or false, a time
    // below zero, and no time at all. Each must give exactly one error.
    const char* cases[] = {
        R"([{"keys": []}])",
        R"([{"trigger": "x", "keys": [{"property": "colour", "time": 0, "value": 1}]}])",
        R"([{"trigger": "x", "keys": [{"property": "active", "time": 0, "value": [1, 2, 3]}]}])",
        R"([{"trigger": "x", "keys": [{"property": "localScale", "time": -1, "value": [1, 2, 3]}]}])",
        R"([{"trigger": "x", "keys": [{"property": "localScale", "value": [1, 2, 3]}]}])",
    };
    for (const char* c : cases) {
        ui_test::FakeReadContext ctx(rt);
        ui_test::readField(*animator, "clips", Json::parse(c), ctx);
        EXPECT_EQ(ctx.errors.size(), 1u) << c;
    }
}

}  // namespace
