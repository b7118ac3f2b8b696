// The life of a tween: delay, start and completion, loops, time scale, killing, zero
// duration, and safety when callbacks or destruction change things under the service.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween_test_support.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// Fixture with one object to animate. Its slide is linear, so the expected X is simply 10 times
// the elapsed share of the duration, less whatever a delay takes first.
class TweenLife : public TweenTest {
  protected:
    Object& o = make("Cajon");
    float x() const { return o.localPosition().x; }
    // A linear slide of local X from 0 to 10.
    Tween slide(float duration = 1) {
        // Hands back the tween's handle, so a test can chain a delay, loops or callbacks onto it
        // before the first frame.
        return tween::moveLocalX(o, 10, duration).setEase(Ease::Linear);
    }
};

TEST_F(TweenLife, RunsOverItsDurationWithTheDefaultEasing) {
    // No setEase() here, unlike slide(): the default curve gives 10 * (1 - 0.5 * 0.5) = 7.5 at
    // half time.
    tween::moveLocalX(o, 10, 1);
    frames(1, 0.5f);
    EXPECT_NEAR(x(), 7.5f, 1e-5);  // out-quadratic at half time: 0.75
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FALSE(tween::isTweening(o));
}

TEST_F(TweenLife, StartsFromTheValueItFindsAfterItsDelay) {
    slide().setDelay(1);
    frames(1, 0.5f);
    o.setLocalPosition({4, 0, 0});  // moved by something else while it waits
    frames(1, 0.5f);
    // The delay ends exactly with this frame, leaving no time to move. The start value is read
    // now, as 4, not when the tween was made, so half a second later X is half way from 4 to 10,
    // at 7.
    EXPECT_FLOAT_EQ(x(), 4);
    frames(1, 0.5f);
    EXPECT_NEAR(x(), 7, 1e-5);
}

TEST_F(TweenLife, StartCallbackRunsWhenTheDelayIsOverAndCompleteAtTheEnd) {
    std::vector<std::string> events;
    // The events record X as well as their order: the start callback must run before the first
    // movement, and the completion callback after the final value is written.
    slide(1)
        .setDelay(0.5f)
        .onStart([&] { events.push_back("start@" + std::to_string(x())); })
        .onComplete([&] { events.push_back("complete@" + std::to_string(x())); });
    frames(29);  // 29/60 s: still waiting
    EXPECT_TRUE(events.empty());
    frames(1);  // 0.5 s
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "start@0.000000");
    // The delay took 30 frames and the slide takes 60, so frame 89 is the last one before
    // completion.
    frames(59);
    EXPECT_EQ(events.size(), 1u);
    frames(1);  // 1.5 s
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "complete@10.000000");
}

TEST_F(TweenLife, ExtraTimeOfTheFrameThatEndsTheDelayCountsTowardsTheTween) {
    slide(1).setDelay(0.25f);
    // 0.25 s of this frame use up the delay and the other 0.25 s go into the slide. Dropping them
    // would make every delayed tween late by up to a frame.
    frames(1, 0.5f);
    EXPECT_NEAR(x(), 2.5f, 1e-5);
}

// A component that starts a one-second slide in its first update and records when it ends,
// beside a delayed call of one second made at the same moment.
class Starter : public Component {
  public:
    // Must be set before the first frame, since the first update() dereferences it.
    Object* target = nullptr;
    // The three records stay at -1 until their callback runs, so a callback that never came cannot
    // pass for one in some frame.
    int frame = 0, startedAt = -1, tweenDoneAt = -1, callDoneAt = -1;
    void update() override {
        ++frame;
        if (frame != 1) return;
        tween::moveLocalX(*target, 10, 1)
            .setEase(Ease::Linear)
            .onStart([this] { startedAt = frame; })
            .onComplete([this] { tweenDoneAt = frame; });
        invoke("called", 1);
    }
    void called() { callDoneAt = frame; }
};
REFUGIO_TEST_COMPONENT(Starter, t) {
    // Ties the name given to invoke() above to the method it should call.
    t.op("called", &Starter::called);
}

TEST_F(TweenLife, TweenMadeDuringAFrameKeepsTimeWithADelayedCallMadeThen) {
    auto& s = make("Mando").addComponent<Starter>();
    s.target = &o;
    frames(1);
    EXPECT_EQ(s.startedAt, 1);  // starts in the frame that made it...
    EXPECT_FLOAT_EQ(x(), 0);    // ...without moving yet
    // Frame 1 made both, and its own time counts for neither, so the 60 frames that follow bring
    // both to their end in frame 61.
    frames(60);
    EXPECT_EQ(s.tweenDoneAt, 61);
    EXPECT_EQ(s.callDoneAt, 61);
    EXPECT_FLOAT_EQ(x(), 10);
}

// One row of the loop table. The name labels failures and also becomes the test's name; running
// also decides how many completions are expected, none or one.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at;        // seconds after the start, 1 s passes
    float expected;  // local X, sliding linearly 0 -> 10
    bool running;
};

class TweenLoops : public TweenLife, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PassesEndWhereTheyShould) {
    const LoopCase& c = GetParam();
    int completions = 0;
    // Completion belongs to the whole tween, not to a pass: a finished case expects exactly one,
    // however many loops it had.
    slide(1).setLoops(c.loops, c.type).onComplete([&] { ++completions; });
    // In quarter seconds, as a game would step, so that every pass boundary is crossed.
    for (float t = 0; t < c.at - 1e-4f; t += 0.25f) frames(1, 0.25f);
    EXPECT_NEAR(x(), c.expected, 1e-4) << c.name;
    EXPECT_EQ(tween::isTweening(o), c.running) << c.name;
    EXPECT_EQ(completions, c.running ? 0 : 1) << c.name;
}

// In a yo-yo the even passes run back: at 1.25 s a quarter of the second pass is done, so X is 10
// - 2.5 = 7.5. The endless yo-yo at 11.25 s is in its twelfth pass, also on the way back. An even
// number of passes therefore ends at 0 and an odd one at 10.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"restart 3, mid third pass", 3, LoopType::Restart, 2.5f, 5, true},
                      LoopCase{"restart 3, at the end", 3, LoopType::Restart, 3, 10, false},
                      LoopCase{"restart 3, well past", 3, LoopType::Restart, 5, 10, false},
                      LoopCase{"yoyo 2, on the way back", 2, LoopType::Yoyo, 1.25f, 7.5f, true},
                      LoopCase{"yoyo 2 ends at the start", 2, LoopType::Yoyo, 2, 0, false},
                      LoopCase{"yoyo 6 ends at the start", 6, LoopType::Yoyo, 6, 0, false},
                      LoopCase{"yoyo 3 ends at the end", 3, LoopType::Yoyo, 3, 10, false},
                      LoopCase{"endless restart", -1, LoopType::Restart, 10.25f, 2.5f, true},
                      LoopCase{"endless yoyo", -1, LoopType::Yoyo, 11.25f, 7.5f, true},
                      LoopCase{"zero loops plays once", 0, LoopType::Restart, 1, 10, false}),
    [](const auto& p) {
        // Google Test wants unique names of letters, digits and underscores, so the rest is
        // replaced: "yoyo 3 ends at the end" becomes "yoyo_3_ends_at_the_end". Two rows must not
        // become equal this way.
        std::string n = p.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(TweenLife, OneLongFrameCanCrossSeveralPasses) {
    slide(1).setLoops(3, LoopType::Yoyo);
    frames(1, 1.5f);  // half way back in the second pass
    EXPECT_NEAR(x(), 5, 1e-4);
    // Far more than the 1.5 s left. The surplus is dropped, and X rests where the third, forward
    // pass ends.
    frames(1, 10);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(TweenLife, TimeScaleSpeedsUpAndHoldsEveryTween) {
    slide(1);
    // The scale belongs to the service, not to one tween. At 2, a frame of 0.25 s counts as 0.5 s,
    // which takes X to 5.
    tweens().timeScale = 2;
    frames(1, 0.25f);
    EXPECT_NEAR(x(), 5, 1e-5);
    tweens().timeScale = 0;
    frames(10, 0.25f);
    EXPECT_NEAR(x(), 5, 1e-5);
    tweens().timeScale = -3;  // counts as a hold, never as running backwards
    frames(1, 0.25f);
    EXPECT_NEAR(x(), 5, 1e-5);
    tweens().timeScale = 1;
    // Normal speed again: the half second that was left when the holds began is still left, so
    // this frame ends the slide.
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(TweenLife, TimeScaleAlsoStretchesDelays) {
    tweens().timeScale = 0.5f;
    slide(1).setDelay(1);
    // 1.5 s count as 0.75, short of the 1 s delay.
    frames(1, 1.5f);
    EXPECT_FLOAT_EQ(x(), 0);
    frames(1, 1);  // 1.25 scaled seconds: a quarter into the slide
    EXPECT_NEAR(x(), 2.5f, 1e-5);
}

TEST_F(TweenLife, KillStopsEveryTweenOfTheTargetWhereItIsWithoutCompleting) {
    Object& other = make("Otro");
    bool completed = false;
    slide(1).onComplete([&] { completed = true; });
    tween::moveLocalY(o, 4, 1).setEase(Ease::Linear).onComplete([&] { completed = true; });
    tween::moveLocalX(other, 10, 1).setEase(Ease::Linear);
    frames(1, 0.5f);
    // The result is the number of tweens killed: the two on o, not the one on the other object.
    EXPECT_EQ(tween::kill(o), 2);
    frames(2, 0.5f);
    EXPECT_NEAR(x(), 5, 1e-5);
    EXPECT_NEAR(o.localPosition().y, 2, 1e-5);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other.localPosition().x, 10);  // other targets carry on
}

TEST_F(TweenLife, KillWithCompleteJumpsToTheEndAndCallsBack) {
    std::vector<std::string> events;
    slide(1)
        .setLoops(2, LoopType::Yoyo)
        .setDelay(5)
        .onStart([&] { events.push_back("start"); })
        .onComplete([&] { events.push_back("complete"); });
    frames(1, 0.5f);
    // Still in its delay, the tween has not started, so the start callback is owed first and then
    // the completion. The end value respects the loops: there and back is 0, not 10.
    EXPECT_EQ(tween::kill(o, true), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FLOAT_EQ(x(), 0);  // an even yo-yo ends where it began
    EXPECT_FALSE(tween::isTweening(o));
}

TEST_F(TweenLife, EndlessTweenNeverCompletesButKillCompleteTakesItToItsEnd) {
    bool completed = false;
    slide(1).setLoops(-1).onComplete([&] { completed = true; });
    frames(100, 0.37f);
    EXPECT_FALSE(completed);
    // With no last pass to jump to, the end is that of a forward pass, X = 10.
    tween::kill(o, true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(TweenLife, EndingCountLeavesOutEndlessAndPausedTweens) {
    // What "the animations have settled" waits for: the tweens that come to an end by
    // themselves, whatever loops forever or is held aside.
    slide(1).setLoops(-1, LoopType::Yoyo);
    Tween held = tween::moveLocalZ(o, 3, 1);
    held.pause();
    tween::moveLocalY(o, 5, 1).setLoops(2, LoopType::Yoyo);
    frames(1, 0.01f);
    EXPECT_EQ(tweens().activeCount(), 3u);
    EXPECT_EQ(tweens().endingCount(), 1u);
    // 2.1 s more, past the two seconds the yo-yo lasts. The endless and the paused tween remain
    // active but are not waited for.
    frames(3, 0.7f);  // the yo-yo's two passes are over
    EXPECT_EQ(tweens().endingCount(), 0u);
    EXPECT_EQ(tweens().activeCount(), 2u);
}

// Both tweens have the same target, so acting on one through its handle must not go by target, as
// tween::kill(o) does.
TEST_F(TweenLife, HandleKillsAndPausesItsOwnTweenOnly) {
    Tween a = slide(1);
    Tween b = tween::moveLocalY(o, 10, 1).setEase(Ease::Linear);
    frames(1, 0.25f);
    a.pause();
    EXPECT_TRUE(a.paused());
    frames(1, 0.25f);
    EXPECT_NEAR(x(), 2.5f, 1e-5);
    EXPECT_NEAR(o.localPosition().y, 5, 1e-5);
    // A pause keeps the elapsed time: the slide goes on from 0.25 s, and reaches 5 after this
    // frame while the other tween is at 7.5.
    a.play();
    frames(1, 0.25f);
    EXPECT_NEAR(x(), 5, 1e-5);
    EXPECT_NEAR(o.localPosition().y, 7.5f, 1e-5);
    b.kill();
    EXPECT_FALSE(b.active());
    EXPECT_TRUE(a.active());
    frames(1, 0.5f);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_NEAR(o.localPosition().y, 7.5f, 1e-5);
    EXPECT_FALSE(a.active());
}

TEST_F(TweenLife, AnOldHandleNeverReachesTheTweenThatReusedItsPlace) {
    Tween old = slide(0.1f);
    frames(1, 0.2f);  // done and tidied away
    Tween fresh = tween::moveLocalY(o, 10, 1);
    EXPECT_FALSE(old.active());
    old.kill();
    old.pause();
    // If this reached the new tween, the 3 s delay would keep Y at 0 in the last check, and the
    // callback would fail the test.
    old.setDelay(3).onComplete([] { FAIL() << "a stale handle set a callback"; });
    EXPECT_TRUE(fresh.active());
    EXPECT_FALSE(fresh.paused());
    frames(1, 1);
    EXPECT_FLOAT_EQ(o.localPosition().y, 10);
}

TEST_F(TweenLife, DefaultHandleIsHarmless) {
    Tween none;
    // A handle made without a tween refers to none, so each call does nothing, and the setters can
    // still be chained.
    none.kill(true);
    none.pause();
    none.setEase(Ease::InBack).setLoops(3);
    EXPECT_FALSE(none.active());
    EXPECT_FALSE(none.started());
}

// --- zero duration: states restored at creation ---

TEST_F(TweenLife, ZeroDurationSetsTheEndAndCompletesWithinTheCall) {
    bool completed = false;
    // The callback is attached only after moveLocalX() has returned, yet it has to run before the
    // next statement.
    tween::moveLocalX(o, 3, 0).onComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(x(), 3);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween::isTweening(o));
}

TEST_F(TweenLife, ZeroDurationKeptInAHandleStillCompletesAtOnce) {
    bool completed = false;
    Tween kept;
    // The named handle outlives the statement, so completion must not wait for the last handle to
    // go away.
    kept = tween::moveLocalX(o, 3, 0).onComplete([&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x(), 3);
    EXPECT_FALSE(kept.active());
}

TEST_F(TweenLife, ZeroDurationWithADelayWaitsForIt) {
    bool completed = false;
    // The delay is set after the tween is made, so the end value must not be written before the
    // chain is over: X is still 0 on the next line.
    tween::moveLocalX(o, 3, 0).setDelay(0.5f).onComplete([&] { completed = true; });
    EXPECT_FLOAT_EQ(x(), 0);
    frames(1, 0.25f);
    EXPECT_FALSE(completed);
    frames(1, 0.25f);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x(), 3);
}

TEST_F(TweenLife, ZeroDurationEvenYoyoEndsAtTheStart) {
    o.setLocalPosition({1, 0, 0});
    // Goes from 1 to 3 and back with no time passing, so the start value has to be read even here.
    tween::moveLocalX(o, 3, 0).setLoops(2, LoopType::Yoyo);
    EXPECT_FLOAT_EQ(x(), 1);
}

TEST_F(TweenLife, ZeroDurationCallbackMayChainAnotherInstantTween) {
    // The inner tween is made while the outer one is completing, and both must be over by the next
    // line, without a frame.
    tween::moveLocalX(o, 3, 0).onComplete([&] { tween::moveLocalY(o, 4, 0); });
    EXPECT_VEC3_NEAR(o.localPosition(), Vec3(3, 4, 0), 0);
}

// --- callbacks that change the tweens while they run ---

TEST_F(TweenLife, CallbackMayKillTheSameTargetAndStartAnother) {
    tween::moveLocalY(o, 1, 0.5f).onComplete([&] {
        // Runs while the service is stepping its tweens, so removing and adding here must not
        // upset the pass in progress.
        tween::kill(o);
        tween::moveLocalZ(o, 5, 1).setEase(Ease::Linear);
    });
    slide(2);  // stepped after the first one: killed before its turn in that frame
    frames(1, 0.25f);
    EXPECT_NEAR(x(), 1.25f, 1e-5);
    frames(1, 0.25f);
    // 1.25 is the value from the previous frame; half a second of a 2 s slide would have given
    // 2.5.
    EXPECT_NEAR(x(), 1.25f, 1e-5);
    EXPECT_FLOAT_EQ(o.localPosition().z, 0);  // the new one waits for the next step
    frames(1, 0.5f);
    EXPECT_NEAR(o.localPosition().z, 2.5f, 1e-5);
    EXPECT_NEAR(x(), 1.25f, 1e-5);
}

TEST_F(TweenLife, CallbackThatDestroysALaterTargetSilencesItsTween) {
    Object& tapa = make("Tapa");
    bool tapaDone = false;
    // Both tweens end in the same frame. This one was made first and is stepped first, so the
    // other loses its target just before its own completion.
    tween::moveLocalY(o, 1, 0.5f).onComplete([&] { tapa.destroy(); });
    tween::moveLocalY(tapa, 1, 0.5f).onComplete([&] { tapaDone = true; });
    frames(1, 0.5f);
    EXPECT_FALSE(tapaDone);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenLife, StartCallbackMayStopItsOwnTweenBeforeItMoves) {
    bool completed = false;
    // The start callback comes before the first value is written, so the service has to check
    // afterwards that the tween is still alive; otherwise X would leave 0.
    slide(1).onStart([&] { tween::kill(o); }).onComplete([&] { completed = true; });
    frames(3, 0.5f);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(completed);
}

TEST_F(TweenLife, KillCompleteWhoseCallbackStartsAnotherOnTheTargetLeavesTheNewOneRunning) {
    slide(1).onComplete([&] { tween::moveLocalY(o, 2, 1); });
    // The count is 1: the tween made by the callback during this call is neither counted nor
    // killed.
    EXPECT_EQ(tween::kill(o, true), 1);
    EXPECT_TRUE(tween::isTweening(o));
    frames(1, 1);
    EXPECT_FLOAT_EQ(o.localPosition().y, 2);
}

// --- destruction ---

class Liberador : public Component {
  public:
    bool animando = true;
    // A count rather than a flag, so that a second call would show.
    int liberado = 0;
    void liberar() {
        animando = false;
        ++liberado;
    }
};

TEST_F(TweenLife, DestroyedTargetEndsItsTweensSilently) {
    bool called = false;
    slide(1).onStart([&] { called = true; }).setDelay(0.5f);
    tween::moveLocalY(o, 1, 1).onComplete([&] { called = true; });
    frames(1, 0.25f);
    // The first tween is still in its delay and the second is a quarter done; neither may call
    // back in the 2 s that follow.
    o.destroy();  // outside a frame: gone at once
    frames(4, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// Destroys an object in its update, before the tweens step in the same frame.
class Destructor : public Component {
  public:
    Object* victim = nullptr;
    int atFrame = 0, frame = 0;
    void update() override {
        // Frames count from 1, so the default atFrame of 0 never matches. The equality holds in
        // one frame only, so the victim is not touched again once destroyed.
        if (++frame == atFrame && victim) victim->destroy();
    }
};

TEST_F(TweenLife, TargetDestroyedEarlierInTheFrameGetsNoCallback) {
    auto& d = make("Verdugo").addComponent<Destructor>();
    d.victim = &o;
    d.atFrame = 30;
    auto& l = make("Duenio").addComponent<Liberador>();
    slide(0.5f).onComplete(&l, &Liberador::liberar);  // would complete in frame 30
    frames(40);
    EXPECT_EQ(l.liberado, 0);
    EXPECT_EQ(rt.findIncludingInactive("Cajon"), nullptr);
}

TEST_F(TweenLife, OwnerGoneBeforeTheEndStopsTheCallbacksNotTheAnimation) {
    Object& manejador = make("Manejador");
    auto& l = manejador.addComponent<Liberador>();
    bool started = false;
    // setOwner() ties a plain lambda to the component. Below, the form that takes an object and
    // its method names the owner itself.
    slide(1).setDelay(0.5f).setOwner(l).onStart([&] { started = true; });
    tween::moveLocalY(o, 2, 1).onComplete(&l, &Liberador::liberar);
    frames(1, 0.25f);
    manejador.destroy();
    // 2 s more, enough for both tweens to end: they animate o, which is still there, so X and Y
    // arrive although nobody is told.
    frames(8, 0.25f);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(o.localPosition().y, 2);
}

TEST_F(TweenLife, OwnerStillThereGetsItsMethodCalledOnce) {
    auto& l = make("Manejador").addComponent<Liberador>();
    slide(1).onComplete(&l, &Liberador::liberar);
    // Ten frames beyond the end, to catch a second call.
    frames(70);
    EXPECT_EQ(l.liberado, 1);
    EXPECT_FALSE(l.animando);
}

TEST_F(TweenLife, TweensOfAComponentEndWithItsObject) {
    auto& l = o.addComponent<Liberador>();
    bool called = false;
    // The target here is the component, not its object, and the value goes through a getter and a
    // setter, so a stray step would show in called as well.
    tween::to<float>(
        l, [] { return 0.0f; }, [&](const float&) { called = true; }, 1.0f, 1)
        .onComplete([&] { called = true; });
    o.destroy();
    // Only calls made after the destruction matter.
    called = false;
    frames(3, 0.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenLife, SceneLoadEndsTheTweensOfItsObjects) {
    bool called = false;
    slide(1).onComplete([&] { called = true; });
    rt.loadSceneNow("Otra", [](Scene&) {});
    frames(3, 0.5f);
    // X is not checked: o belonged to the scene that was replaced.
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
