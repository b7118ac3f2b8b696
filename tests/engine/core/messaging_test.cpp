// Named messages, delayed calls and timed sequences.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Checks how calls given by name or by member pointer reach component methods, how delayed calls
// are queued and cancelled, and how coroutine sequences advance. The registration blocks tie names
// to members; send then calls matching components of one object at once, while invoke queues a
// call for one component until enough frames have passed. Receiver notes what it hears in got, and
// the fixture sets up one object with three components beside a second object that should stay out
// of it. The registry and sequence tests stand apart from that fixture and build what they need.
// Frames last 1/60 s, so delays turn into exact frame numbers.
class Receiver : public Component {
  public:
    std::vector<std::string> got;
    void abrir() { got.push_back("abrir"); }
    void barra(int i) { got.push_back("barra" + std::to_string(i)); }
    void nombre(const std::string& s) { got.push_back("nombre:" + s); }
    void volumen(float v) { got.push_back("volumen:" + std::to_string(v)); }
    void tick() { got.push_back("tick@" + std::to_string(runtime().time().frame)); }
    void cancelarTodo() { cancelInvoke(); }
    void destruir() { object().destroy(); }
};

// Its single operation is never sent, so a count above zero would mean a message reached a
// component that does not declare it.
class Bystander : public Component {
  public:
    int calls = 0;
    void otra() { ++calls; }
};

class Derived : public Receiver {};

// Declares an operation under another name than its member, and has one it never declares.
class Renamed : public Component {
  public:
    int abiertas = 0;
    void abrirPuerta() { ++abiertas; }
    void sinDeclarar() {}
};

}  // namespace

REFUGIO_TEST_COMPONENT(Receiver, t) {
    t.op("abrir", &Receiver::abrir);
    // The registered name differs from the member's, so text calls must use "animarBarrar"; the
    // name "barra" is not declared.
    t.op("animarBarrar", &Receiver::barra);
    t.op("nombre", &Receiver::nombre);
    t.op("volumen", &Receiver::volumen);
    t.op("tick", &Receiver::tick);
    t.op("cancelarTodo", &Receiver::cancelarTodo);
    t.op("destruir", &Receiver::destruir);
}
REFUGIO_TEST_COMPONENT(Bystander, t) {
    t.op("otra", &Bystander::otra);
}
REFUGIO_TEST_COMPONENT(Derived, t) {
    // Brings in Receiver's operations, as Derived lists none of its own. The counts of 2 expected
    // from send rest on this.
    t.base<Receiver>();
}
REFUGIO_TEST_COMPONENT(Renamed, t) {
    // Shares the name "abrir" with Receiver although the members differ, which lets one message
    // reach both types. The member sinDeclarar is left out on purpose for the test of undeclared
    // members.
    t.op("abrir", &Renamed::abrirPuerta);
}

namespace {

class MessagingTest : public ::testing::Test {
  protected:
    // The load finishes before the test body begins, so the components are already live and
    // started. The raw pointers hold only while their objects exist; a test that destroys one
    // watches it through a Ref.
    void SetUp() override {
        rt.loadSceneNow("T", [&](Scene& s) {
            obj = &rt.createObject("o", nullptr, &s);
            a = &obj->addComponent<Receiver>();
            b = &obj->addComponent<Bystander>();
            d = &obj->addComponent<Derived>();
            other = &rt.createObject("other", nullptr, &s).addComponent<Receiver>();
        });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1 / 60.f);
    }
    Runtime rt;
    Object* obj = nullptr;
    Receiver* a = nullptr;
    Bystander* b = nullptr;
    Derived* d = nullptr;
    Receiver* other = nullptr;
};

TEST_F(MessagingTest, NamedMessageReachesEveryComponentWithTheOperationAndNobodyElse) {
    EXPECT_EQ(obj->send("abrir"), 2);  // the receiver and the derived type inherit it
    EXPECT_EQ(a->got, std::vector<std::string>{"abrir"});
    EXPECT_EQ(d->got, std::vector<std::string>{"abrir"});
    EXPECT_EQ(b->calls, 0);
    EXPECT_TRUE(other->got.empty());  // another object never hears it
    EXPECT_EQ(obj->send("nadie"), 0);
}

TEST_F(MessagingTest, ArgumentsSelectTheMatchingOperation) {
    // The expected texts follow std::to_string, which prints a float with six decimals: the whole
    // number 1 sent to "volumen" arrives as 1.0 and reads "1.000000".
    struct Case {
        Arg arg;
        const char* op;
        std::string expected;
    } cases[] = {
        {Arg(2), "animarBarrar", "barra2"},
        {Arg(std::string("EMENU")), "nombre", "nombre:EMENU"},
        {Arg(0.5f), "volumen", "volumen:0.500000"},
        {Arg(1), "volumen", "volumen:1.000000"},  // a whole number is still a number
    };
    // Derived hears these messages too, but just the plain receiver is checked and cleared between
    // cases.
    for (auto& c : cases) {
        a->got.clear();
        obj->send(c.op, c.arg);
        ASSERT_EQ(a->got.size(), 1u) << c.op;
        EXPECT_EQ(a->got[0], c.expected);
    }
    a->got.clear();
    // The name matches but the argument does not, so the call is skipped and not counted. It is
    // not made with the argument dropped.
    EXPECT_EQ(obj->send("abrir", Arg(3)), 0);  // an argument the operation does not take
    EXPECT_TRUE(a->got.empty());
}

TEST_F(MessagingTest, DelayedCallRunsByExactNameAfterItsDelay) {
    // Half a second at 1/60 s a frame is 30 frames: still pending after 29, run in the thirtieth,
    // hence "tick@30".
    a->invoke("tick", 0.5f);
    frames(29);
    EXPECT_TRUE(a->got.empty());
    EXPECT_TRUE(a->isInvoking("tick"));
    frames(1);
    EXPECT_EQ(a->got, std::vector<std::string>{"tick@30"});
    EXPECT_FALSE(a->isInvoking("tick"));

    a->got.clear();
    a->invoke("Tick", 0.1f);  // names are exact
    // The delay of 0.1 s falls due by frame 6, so ten frames are ample. The unknown name shows up
    // as a log line and not as an exception.
    frames(10);
    EXPECT_TRUE(a->got.empty());
    ASSERT_FALSE(rt.log().lines().empty());
    EXPECT_NE(rt.log().lines().back().find("Tick"), std::string::npos);
}

TEST_F(MessagingTest, CancelAllDropsOnlyThatComponentsCalls) {
    a->invoke("tick", 0.2f);
    a->invoke("abrir", 0.3f);
    other->invoke("abrir", 0.3f);
    a->cancelInvoke();
    // The delays end at about frames 12 and 18, so thirty frames would have run the cancelled
    // calls as well. The other receiver's call shows the queue itself kept working.
    frames(30);
    EXPECT_TRUE(a->got.empty());
    EXPECT_EQ(other->got, std::vector<std::string>{"abrir"});
}

TEST_F(MessagingTest, CallsOfADestroyedComponentNeverRun) {
    other->invoke("abrir", 0.1f);
    // The raw pointer dangles once the object is destroyed, so only the weak reference may be
    // asked afterwards.
    Ref<Receiver> watch(other);
    // Queued with the same delay as a control: it must still run although its neighbour in the
    // queue has lost its component.
    a->invoke("tick", 0.1f);
    rt.findPath("other")->destroy();
    frames(10);
    EXPECT_FALSE(watch);
    EXPECT_EQ(a->got.size(), 1u);
}

TEST_F(MessagingTest, CallsDueInTheSameFrameRunInOrderAndMayCancelLaterOnes) {
    a->invoke("abrir", 0.1f);
    a->invoke("cancelarTodo", 0.1f);
    a->invoke("tick", 0.1f);
    frames(6);
    // The cancel runs between the two: calls already due this frame still run, as they
    // were taken out of the queue together.
    EXPECT_EQ(a->got.front(), "abrir");
    a->got.clear();
    // Here the delays differ: the cancel runs around frame 6 while "tick" is still queued for
    // frame 12, so it is dropped. The cancelling operation records nothing itself, which is why
    // the list stays empty.
    a->invoke("cancelarTodo", 0.1f);
    a->invoke("tick", 0.2f);
    frames(20);
    EXPECT_TRUE(a->got.empty());
}

// C++ names an operation by its member; the call goes by the name the type registered, as one
// from content would.
TEST_F(MessagingTest, TypedDelayedCallsGoByTheRegisteredName) {
    a->invoke(&Receiver::tick, 0.5f);
    EXPECT_TRUE(a->isInvoking("tick"));
    // Asking by name or by member finds the same pending call, since the member is turned into its
    // registered name.
    EXPECT_TRUE(a->isInvoking(&Receiver::tick));
    EXPECT_FALSE(a->isInvoking(&Receiver::abrir));
    frames(30);
    EXPECT_EQ(a->got, std::vector<std::string>{"tick@30"});

    // An operation declared on the base, called on the derived type.
    d->invoke(&Receiver::abrir, 0.1f);
    d->invoke(&Receiver::tick, 0.1f);
    // Drops the one operation and leaves "abrir" queued, even though both were due at the same
    // time.
    d->cancelInvoke(&Receiver::tick);
    EXPECT_FALSE(d->isInvoking(&Receiver::tick));
    frames(6);
    EXPECT_EQ(d->got, std::vector<std::string>{"abrir"});
}

TEST_F(MessagingTest, TypedMessagesReachEveryComponentWithThatName) {
    // The object now has three components with an operation called "abrir": Receiver, Derived and
    // this one.
    Renamed& r = obj->addComponent<Renamed>();
    // The member of one type names the message; every type with an operation of that name
    // hears it.
    EXPECT_EQ(obj->send(&Renamed::abrirPuerta), 3);
    EXPECT_EQ(r.abiertas, 1);
    EXPECT_EQ(a->got, std::vector<std::string>{"abrir"});
    // Goes out as "animarBarrar", which Renamed lacks, so the count falls back to 2.
    EXPECT_EQ(obj->send(&Receiver::barra, 2), 2);
    EXPECT_EQ(a->got.back(), "barra2");
    EXPECT_EQ(obj->send(&Receiver::nombre, "x"), 2);
    EXPECT_EQ(a->got.back(), "nombre:x");
}

TEST_F(MessagingTest, AMemberNoTypeDeclaresIsADeveloperLogLineAndNothingRuns) {
    Renamed& r = obj->addComponent<Renamed>();
    // The log may already hold lines, so the checks below count and index from here.
    const size_t before = rt.log().lines().size();
    r.invoke(&Renamed::sinDeclarar, 0.1f);
    EXPECT_FALSE(r.isInvoking(&Renamed::sinDeclarar));
    EXPECT_EQ(obj->send(&Renamed::sinDeclarar), 0);
    frames(10);
    // One line each for invoke, isInvoking and send, in that order. The ten frames add none
    // because nothing was queued. ASSERT guards the indexing that follows.
    ASSERT_EQ(rt.log().lines().size(), before + 3);
    EXPECT_NE(rt.log().lines()[before].find("Renamed does not declare it"), std::string::npos)
        << rt.log().lines()[before];
    EXPECT_NE(rt.log().lines()[before + 2].find("A message to o named an operation"),
              std::string::npos)
        << rt.log().lines()[before + 2];
}

TEST(Registry, ASecondRegistrationOfANameOrATypeIsRefused) {
    struct A : Component {};
    struct B : Component {};
    Registry r;
    r.declare<A>("Uno", nullptr);
    try {
        r.declare<B>("Uno", nullptr);
        // Reached only if declare did not throw. The try block is used in place of EXPECT_THROW so
        // that the message can be compared too.
        ADD_FAILURE() << "a second type under the same name was accepted";
    } catch (const DuplicateType& e) {
        EXPECT_STREQ(e.what(), "component type \"Uno\" is registered twice");
    }
    try {
        // The name is new but the type is known, so this is the check by type, and the message
        // must give the name the type already has.
        r.declare<A>("Dos", nullptr);
        ADD_FAILURE() << "the same type under a second name was accepted";
    } catch (const DuplicateType& e) {
        EXPECT_STREQ(e.what(), "component type \"Dos\" is already registered as \"Uno\"");
    }
    // The first declaration stands, by name and by type.
    ASSERT_NE(r.byName("Uno"), nullptr);
    EXPECT_EQ(r.byType(typeid(A)), r.byName("Uno"));
    // A refused declaration leaves no trace under the new name.
    EXPECT_EQ(r.byName("Dos"), nullptr);
}

class Stepper : public Component {
  public:
    std::vector<std::pair<std::string, uint64_t>> steps;
    bool stopSelf = false;
    // A coroutine: it runs until a co_await suspends it and is resumed in a later frame. Every
    // step notes the frame it ran in, which makes the waits measurable.
    Sequence run() {
        steps.emplace_back("begin", runtime().time().frame);
        co_await wait(0.5f);
        steps.emplace_back("half", runtime().time().frame);
        // Stops the sequence from inside its own step. The body still goes on to the next
        // co_await, where it suspends and is not resumed, so "next" is never noted.
        if (stopSelf) stopSequences();
        co_await nextFrame();
        steps.emplace_back("next", runtime().time().frame);
        co_await wait(1.0f);
        steps.emplace_back("end", runtime().time().frame);
    }
};

TEST(Sequences, WaitBetweenStepsAndEndWithTheirComponent) {
    Runtime rt;
    Stepper* s = nullptr;
    rt.loadSceneNow(
        "T", [&](Scene& sc) { s = &rt.createObject("s", nullptr, &sc).addComponent<Stepper>(); });
    s->startSequence(s->run());
    ASSERT_EQ(s->steps.size(), 1u);  // runs at once up to its first wait
    for (int i = 0; i < 120; ++i) rt.frame(1 / 60.f);
    using P = std::pair<std::string, uint64_t>;
    // The waits add up from frame 0: 0.5 s is 30 frames, nextFrame adds one to make 31, and 1 s
    // adds 60 to make 91. The 120 frames leave room for a late step to show.
    EXPECT_EQ(s->steps, (std::vector<P>{{"begin", 0}, {"half", 30}, {"next", 31}, {"end", 91}}));

    // A sequence whose component is destroyed never resumes (and leaks nothing under ASan).
    Stepper* t = &rt.createObject("t").addComponent<Stepper>();
    t->startSequence(t->run());
    rt.findPath("t")->destroy();
    for (int i = 0; i < 60; ++i) rt.frame(1 / 60.f);
    // Zero covers both sequences: the first ran to its end and the second went with its component.
    EXPECT_EQ(rt.scheduler().size(), 0u);
}

TEST(Sequences, AStepMayStopItsOwnSequence) {
    Runtime rt;
    Stepper* s = &rt.createObject("s").addComponent<Stepper>();
    s->stopSelf = true;
    s->startSequence(s->run());
    for (int i = 0; i < 120; ++i) rt.frame(1 / 60.f);
    // Just "begin" and "half" remain, and the scheduler must have let go of the stopped sequence.
    ASSERT_EQ(s->steps.size(), 2u);
    EXPECT_EQ(s->steps.back().first, "half");
    EXPECT_EQ(rt.scheduler().size(), 0u);
}

}  // namespace
