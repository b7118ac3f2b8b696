// The current runtime and the state each runtime holds on its own.
#include "engine/core/per_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Checks which Runtime counts as current and that state kept per runtime stays separate. With
// nothing running, the newest living runtime is current; a frame, a hook or a Scope puts its own
// runtime in that place for as long as it lasts. Marcador is the sample state, and its counter
// vivos shows when instances are made and destroyed.
struct Marcador {
    int valor = 7;
    std::string nombre = "inicial";
    static inline int vivos = 0;
    Marcador() { ++vivos; }
    ~Marcador() { --vivos; }
};

// The proxies are static and shared by the whole program, yet what they read and write depends on
// the runtime current at that moment.
struct Proxies {
    static inline PerRun<&Marcador::valor> valor;
    static inline PerRun<&Marcador::nombre> nombre;
};

// Writes down which runtime is current while its hooks run.
class QuienCorre : public Component {
  public:
    std::vector<Runtime*> vistos;
    void onEnable() override { vistos.push_back(Runtime::current()); }
    void start() override { vistos.push_back(Runtime::current()); }
    void update() override { vistos.push_back(Runtime::current()); }
};

TEST(CurrentRuntime, TheNewestAliveOutsideAnyFrame) {
    auto primero = std::make_unique<Runtime>();
    EXPECT_EQ(Runtime::current(), primero.get());
    auto segundo = std::make_unique<Runtime>();
    EXPECT_EQ(Runtime::current(), segundo.get());
    segundo.reset();
    EXPECT_EQ(Runtime::current(), primero.get());
    primero.reset();
    EXPECT_EQ(Runtime::current(), nullptr);
}

TEST(CurrentRuntime, TheOneWhoseFrameOrHookRunsEvenWhenANewerOneIsAlive) {
    Runtime viejo;
    QuienCorre* q = nullptr;
    viejo.loadSceneNow("T", [&](Scene& s) {
        q = &viejo.createObject("o", nullptr, &s).addComponent<QuienCorre>();
    });
    // Newer than viejo and so current by default, which makes the checks below meaningful: viejo
    // must take over while its own frame or hooks run.
    Runtime nuevo;
    viejo.frame(1 / 60.f);
    {
        Runtime::Scope en(viejo);
        EXPECT_EQ(Runtime::current(), &viejo);
        {
            Runtime::Scope dentro(nuevo);
            EXPECT_EQ(Runtime::current(), &nuevo);
        }
        EXPECT_EQ(Runtime::current(), &viejo);
    }
    // With both scopes closed the choice falls back to the newest runtime.
    EXPECT_EQ(Runtime::current(), &nuevo);
    // A hook called from outside any frame.
    q->setEnabled(false);
    q->setEnabled(true);
    // The four are enable and start at the load, update in the frame, and enable again. Switching
    // off leaves no entry, as onDisable is not overridden.
    ASSERT_EQ(q->vistos.size(), 4u);  // at the load, in the frame, then switched on again
    for (Runtime* r : q->vistos) EXPECT_EQ(r, &viejo);
}

TEST(PerRunState, EachRuntimeHasItsOwnMadeOnFirstUseAndGoneWithIt) {
    // The counter is static and outlasts a single test, so it starts from zero here.
    Marcador::vivos = 0;
    {
        Runtime a, b;
        a.state<Marcador>().valor = 1;
        EXPECT_EQ(b.state<Marcador>().valor, 7);
        EXPECT_EQ(&a.state<Marcador>(), &a.state<Marcador>());
        // Repeated calls to state made just one instance for each runtime.
        EXPECT_EQ(Marcador::vivos, 2);
    }
    EXPECT_EQ(Marcador::vivos, 0);
}

TEST(PerRunState, AFieldReadsAndWritesTheCurrentRuntimes) {
    Runtime a;
    Proxies::valor = 1;
    Proxies::nombre = "de a";
    // Becomes current by being newer, so the same proxies now lead to its untouched state.
    Runtime b;
    EXPECT_EQ(Proxies::valor, 7) << "a fresh runtime starts afresh";
    Proxies::nombre = std::string("de b");
    {
        Runtime::Scope en(a);
        EXPECT_EQ(Proxies::valor, 1);
        EXPECT_EQ(Proxies::nombre, "de a");
        const std::string& leido = Proxies::nombre;
        EXPECT_EQ(leido, "de a");
    }
    EXPECT_EQ(Proxies::nombre, "de b");
    // Reads the first runtime's state directly while the second is current, confirming that the
    // later write did not reach it.
    EXPECT_EQ(a.state<Marcador>().nombre, "de a");
}

}  // namespace
