// The settings and the back event belong to a run: two runtimes alive in one process (the
// checker's, the tests') keep theirs apart, and a fresh runtime starts with the defaults.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/core/GameManager.h"
#include "game/exploration/manejadorRegresar.h"

namespace {

// Writes down the language its updates see and counts the back presses it hears.
class Testigo : public engine::Component {
  public:
    std::vector<std::string> idiomas;
    int regresos = 0;
    void start() override {
        manejadorRegresar::QuieroRegresar.suscribir(*this, [this] { ++regresos; });
    }
    void update() override { idiomas.push_back(GameManager::Idioma); }
};

struct Ejecucion {
    engine::Runtime rt;
    Testigo* testigo = nullptr;
    manejadorRegresar* regresar = nullptr;
    Ejecucion() {
        rt.loadSceneNow("S", [&](engine::Scene& s) {
            engine::Object& o = rt.createObject("Vista", nullptr, &s);
            testigo = &o.addComponent<Testigo>();
            regresar = &o.addComponent<manejadorRegresar>();
        });
    }
};

TEST(PorEjecucion, TwoRuntimesKeepTheirOwnLanguage) {
    Ejecucion a;
    GameManager::Idioma = "FR";  // outside any frame: the newest runtime, a's
    Ejecucion b;
    EXPECT_EQ(GameManager::Idioma, "EN") << "a fresh runtime starts with the default";
    GameManager::Idioma = "IT";
    a.rt.frame(1 / 60.f);
    b.rt.frame(1 / 60.f);
    EXPECT_EQ(a.testigo->idiomas, std::vector<std::string>{"FR"});
    EXPECT_EQ(b.testigo->idiomas, std::vector<std::string>{"IT"});
}

TEST(PorEjecucion, TwoRuntimesKeepTheirOwnBackSubscribers) {
    Ejecucion a, b;
    EXPECT_EQ(manejadorRegresar::QuieroRegresar.cantidad(), 1u) << "b's own";
    {
        engine::Runtime::Scope en(a.rt);
        EXPECT_EQ(manejadorRegresar::QuieroRegresar.cantidad(), 1u) << "a's own";
    }
    a.rt.deferringDestroys([&] { a.regresar->regresar(); });
    EXPECT_EQ(a.testigo->regresos, 1);
    EXPECT_EQ(b.testigo->regresos, 0);
    b.rt.deferringDestroys([&] { b.regresar->regresar(); });
    EXPECT_EQ(a.testigo->regresos, 1);
    EXPECT_EQ(b.testigo->regresos, 1);
}

TEST(PorEjecucion, EachRunComputesItsStartValuesOnce) {
    {
        engine::Runtime rt;
        rt.store().setBool("invertirEje", true);
        GameManager::usar(rt.store());
        EXPECT_TRUE(GameManager::camaraInvertida);
    }
    engine::Runtime rt;
    EXPECT_FALSE(GameManager::camaraInvertida);
    rt.store().setBool("mostrarHotspots", false);
    GameManager::usar(rt.store());
    EXPECT_FALSE(GameManager::mostrarHotspots) << "the new run read its own store";
    EXPECT_FALSE(GameManager::camaraInvertida);
}

}  // namespace
