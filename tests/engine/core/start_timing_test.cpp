// When a component added to a live object starts: before the first per-frame update step
// that follows its addition. Added in the physics or input stage, that is in the same frame;
// added from the update step on, in the next one.
#include <gmock/gmock.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

std::vector<std::string> marcas;

// Writes down the frame of its start and of its updates.
class Reloj : public Component {
  public:
    void start() override { marcas.push_back("start@" + std::to_string(runtime().time().frame)); }
    void update() override { marcas.push_back("update@" + std::to_string(runtime().time().frame)); }
};

// Runs what it is given at a stage of the frame, once.
class EnEtapa : public Service {
  public:
    explicit EnEtapa(Runtime& rt) : Service(rt) {}
    Stage etapa = Stage::Input;
    std::function<void()> fn;
    void onStage(Stage s) override {
        if (s == etapa && fn) std::exchange(fn, nullptr)();
    }
};

// Runs what it is given in its update, or as the operation of a delayed call, once.
class StartTimingHost : public Component {
  public:
    std::function<void()> enUpdate, enLlamada;
    void update() override {
        if (enUpdate) std::exchange(enUpdate, nullptr)();
    }
    void llamada() {
        if (enLlamada) std::exchange(enLlamada, nullptr)();
    }
};

Sequence despues(std::function<void()> fn) {
    co_await wait(0.02f);
    fn();
}

}  // namespace

REFUGIO_TEST_COMPONENT(StartTimingHost, t) {
    t.op("llamada", &StartTimingHost::llamada);
}

namespace {

class StartTiming : public ::testing::Test {
  public:
    void SetUp() override {
        marcas.clear();
        rt.loadSceneNow("T", [&](Scene& s) {
            host = &rt.createObject("Host", nullptr, &s).addComponent<StartTimingHost>();
            target = &rt.createObject("Target", nullptr, &s);
        });
    }
    // The component the case adds; the frame it was added in is written down first.
    std::function<void()> agregar() {
        return [this] {
            marcas.push_back("added@" + std::to_string(rt.time().frame));
            target->addComponent<Reloj>();
        };
    }
    void atStage(Stage s) {
        auto& e = rt.service<EnEtapa>();
        e.etapa = s;
        e.fn = agregar();
    }

    Runtime rt;
    StartTimingHost* host = nullptr;
    Object* target = nullptr;
};

struct Case {
    const char* where;
    std::function<void(StartTiming&)> arrange;  // the addition happens in the next frames
    bool sameFrame;                             // it starts in the frame it was added in
};

TEST_F(StartTiming, AnAddedComponentStartsBeforeTheNextUpdateStepAfterItsAddition) {
    const Case cases[] = {
        {"physics stage", [](StartTiming& f) { f.atStage(Stage::Physics); }, true},
        {"input stage", [](StartTiming& f) { f.atStage(Stage::Input); }, true},
        {"update", [](StartTiming& f) { f.host->enUpdate = f.agregar(); }, false},
        {"late update", [](StartTiming& f) { f.atStage(Stage::LateUpdate); }, false},
        {"tween callback",
         [](StartTiming& f) { tween::moveLocalY(*f.target, 1, 0.02f).onComplete(f.agregar()); },
         false},
        {"delayed call",
         [](StartTiming& f) {
             f.host->enLlamada = f.agregar();
             f.host->invoke("llamada", 0.02f);
         },
         false},
        {"sequence step", [](StartTiming& f) { f.host->startSequence(despues(f.agregar())); },
         false},
        {"render stage", [](StartTiming& f) { f.atStage(Stage::Render); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SetUp();
        c.arrange(*this);
        for (int i = 0; i < 5; ++i) rt.frame(1 / 60.f);
        ASSERT_GE(marcas.size(), 3u);
        int added = std::stoi(marcas[0].substr(marcas[0].find('@') + 1));
        std::string s = std::to_string(c.sameFrame ? added : added + 1);
        EXPECT_EQ(marcas[1], "start@" + s);
        EXPECT_EQ(marcas[2], "update@" + s) << "it starts before its first update";
    }
}

TEST_F(StartTiming, AddedOutsideAFrameItStartsInTheNextFrame) {
    rt.frame(1 / 60.f);
    target->addComponent<Reloj>();
    EXPECT_TRUE(marcas.empty());
    rt.frame(1 / 60.f);
    EXPECT_THAT(marcas, ElementsAre("start@2", "update@2"));
}

}  // namespace
