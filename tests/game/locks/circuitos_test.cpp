// The lever circuits: levers thrown in order light their lamps and power the main lever, a
// lever out of order makes every thrown one fall back, one lock holds all levers, and a
// solved panel is put back powered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "escena_codigos.h"
#include "game/locks/manejadorCircuitos.h"
#include "game/locks/moverPalanca.h"

namespace {

using C = manejadorCircuitos;
using codigos_test::degreesBetween;

// Builds a panel from its order string, with one lever and one lamp for each character. Levers are
// looked up by name but lamps by place in the order, so lamparas[0] belongs to the first correct
// step, whichever lever that is.
class Circuitos : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "circuitoCompletado";

    // The characters of `clave` must differ, since levers are kept by character and a repeat would
    // replace the earlier one. The lists are cleared first because they hold plain pointers into
    // the scene built before.
    void montar(const std::string& clave = "718053") {
        olvidar();
        palancas.clear();
        lamparas.clear();
        scene("Casa_Garaje", [&] {
            auto& o = conSonido("Circuito", "energia");
            panel = &o.addComponent<manejadorCircuitos>();
            panel->clave = clave;
            panel->llaveSalvado = kLlave;
            panel->activo = activo;
            panel->Inactivo = inactivo;
            principal = &make("Principal", &o);
            panel->Palanca = principal;
            for (char n : clave) {
                auto& p = conSonido(std::string(1, n), "palanca", &o);
                auto& m = p.addComponent<moverPalanca>();
                m.manejador = panel.get();
                m.sDevolver = codigos_test::clip("devolver");
                panel->palancas.emplace_back(&p);
                palancas[n] = &p;
                auto& l = make(std::string("Lampara") + n, &o);
                l.addComponent<engine::MeshRenderer>().setSharedMaterial(inactivo);
                panel->botones.emplace_back(&l);
                lamparas.push_back(&l);
            }
        });
    }
    // Throws each lever once the one before has come to rest.
    void tirar(const std::string& orden) {
        for (char n : orden) {
            click(*palancas.at(n));
            // Longer than the half-second throw; a click made sooner would be ignored while the
            // panel is held by the turning lever.
            wait(0.6);
        }
    }
    // A lamp counts as lit when its shared material is the very one given to the panel as
    // `activo`.
    int encendidas() {
        int n = 0;
        for (auto* l : lamparas)
            n += l->getComponent<engine::MeshRenderer>()->sharedMaterial() == activo;
        return n;
    }
    // True from the click until a fall-back has finished, so it says that a lever is up or moving,
    // not that it was the right one.
    bool tirada(char n) { return palancas.at(n)->getComponent<moverPalanca>()->activo; }
    static float giroZ(engine::Object& o) { return engine::eulerFromQuat(o.localRotation()).z; }

    engine::MaterialPtr activo = material("activo");
    engine::MaterialPtr inactivo = material("inactivo");
    engine::Ref<manejadorCircuitos> panel;
    engine::Object* principal = nullptr;
    std::map<char, engine::Object*> palancas;
    std::vector<engine::Object*> lamparas;
};

// The digit joins claveActual at the click, but lamp, sound and log wait for the end of the throw.
// Here enLog gives a count, so each message must appear exactly once.
TEST_F(Circuitos, TheRightOrderLightsEveryLampAndPowersTheMainLever) {
    montar();
    click(*palancas.at('7'));
    EXPECT_TRUE(tirada('7'));
    EXPECT_EQ(panel->claveActual, "7");
    EXPECT_EQ(encendidas(), 0) << "judged when the throw is over";
    wait(0.55);
    EXPECT_NEAR(giroZ(*palancas.at('7')), 45, 0.05f);
    EXPECT_EQ(encendidas(), 1);
    EXPECT_EQ(lamparas[0]->getComponent<engine::MeshRenderer>()->sharedMaterial(), activo);
    EXPECT_EQ(plays("palanca"), 1) << "its sound at the end of the throw";
    EXPECT_EQ(enLog("Comprobando"), 1);
    EXPECT_EQ(enLog("1"), 1);
    EXPECT_EQ(enLog("Paso1"), 1);

    tirar("18053");
    EXPECT_EQ(encendidas(), 6);
    EXPECT_EQ(enLog("Paso6"), 1);
    EXPECT_TRUE(panel->resuelto);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(plays("energia"), 1);
    // The last throw ended about 0.1 s before tirar returned, so the main lever is 1.6 s into its
    // 2 s turn here and done after the next half second.
    wait(1.5);
    EXPECT_TRUE(engine::tween::isTweening(*principal)) << "the main lever takes 2 s";
    wait(0.5);
    EXPECT_NEAR(giroZ(*principal), 180, 0.05f);
    for (char n : std::string("718053")) EXPECT_TRUE(tirada(n)) << n;

    // Every lever is thrown: clicks do nothing more.
    tirar("718053");
    EXPECT_EQ(plays("palanca"), 6);
    EXPECT_EQ(escrito(kLlave), 1);
}

// After 7 and 1 the order expects 8, so 0 fails. The panel resets when that throw ends, while the
// levers need about another half second to come down.
TEST_F(Circuitos, ALeverOutOfOrderMakesEveryThrownLeverFallBack) {
    montar();
    tirar("71");
    EXPECT_EQ(encendidas(), 2);
    click(*palancas.at('0'));
    wait(0.55);
    EXPECT_EQ(encendidas(), 0) << "the lamps go dark at once";
    EXPECT_EQ(panel->claveActual, "");
    EXPECT_FALSE(panel->animando) << "the end of the throw frees the panel at once";
    for (char n : std::string("710"))
        EXPECT_TRUE(tirada(n)) << "falling back still counts as thrown";
    EXPECT_EQ(oneShots("devolver"), 0);
    wait(0.55);
    for (char n : std::string("710")) {
        EXPECT_FALSE(tirada(n)) << n;
        EXPECT_LT(degreesBetween(palancas.at(n)->localRotation(), engine::Quat(1, 0, 0, 0)), 0.05f);
    }
    EXPECT_EQ(oneShots("devolver"), 3) << "each lever's fall-back sound";
    tirar("718053");
    EXPECT_TRUE(panel->resuelto) << "the order starts over";
}

// 8 belongs third, so it fails as a first lever, but only at the end of its throw: past 40 of its
// 45 degrees at 0.45 s, judged by 0.55 s, down again by 1.1 s.
TEST_F(Circuitos, AWrongFirstLeverSwingsUpThenFallsBack) {
    montar();
    click(*palancas.at('8'));
    wait(0.45);
    EXPECT_GT(giroZ(*palancas.at('8')), 40) << "it swings up first";
    wait(0.1);
    EXPECT_EQ(encendidas(), 0);
    EXPECT_EQ(oneShots("devolver"), 0);
    wait(0.55);
    EXPECT_FALSE(tirada('8'));
    EXPECT_LT(degreesBetween(palancas.at('8')->localRotation(), engine::Quat(1, 0, 0, 0)), 0.05f);
    EXPECT_EQ(oneShots("devolver"), 1);
}

TEST_F(Circuitos, OneLockHoldsEveryLever) {
    montar();
    click(*palancas.at('7'));
    // The throw is not yet half over, so the click on 1 must be dropped, not queued: claveActual
    // stays "7" until 1 is clicked again.
    wait(0.2);
    click(*palancas.at('1'));
    EXPECT_FALSE(tirada('1')) << "another lever is turning";
    EXPECT_EQ(panel->claveActual, "7");
    wait(0.4);
    click(*palancas.at('1'));
    EXPECT_TRUE(tirada('1')) << "taken once the throw is over";

    // A lever falling back ignores clicks until it is down, while others may be thrown.
    wait(0.6);
    // 8 was due after 7 and 1, so this throw makes all three fall back. The click on 7 then comes
    // while it is still moving down.
    click(*palancas.at('5'));
    wait(0.55);
    EXPECT_EQ(encendidas(), 0);
    click(*palancas.at('7'));
    EXPECT_EQ(panel->claveActual, "") << "still falling back";
    wait(0.6);
    click(*palancas.at('7'));
    EXPECT_EQ(panel->claveActual, "7");
}

TEST_F(Circuitos, ASolvedPanelIsPutBackPowered) {
    // Stored before montar, since the panel takes up its saved state when the scene starts.
    store().setBool(kLlave, true);
    montar();
    EXPECT_TRUE(panel->resuelto);
    EXPECT_NEAR(giroZ(*principal), 180, 0.01f);
    for (char n : std::string("718053")) {
        EXPECT_TRUE(tirada(n));
        EXPECT_NEAR(giroZ(*palancas.at(n)), 45, 0.01f);
    }
    EXPECT_EQ(encendidas(), 6);
    wait(1);
    EXPECT_EQ(sonidosEmpezados(), 0);
    // The restored levers already count as thrown, so these clicks neither sound nor save.
    tirar("718053");
    EXPECT_TRUE(escrituras.empty());
    EXPECT_EQ(sonidosEmpezados(), 0);
}

TEST_F(Circuitos, ThePoolPanelHasItsOwnOrderAndKey) {
    EXPECT_EQ(manejadorCircuitos().clave, "718053") << "the garage's, unless the scene says";
    montar("264915");
    // Changing the key after montar is enough here: nothing was saved to restore, and the key next
    // matters when the panel solves.
    panel->llaveSalvado = "circuitosPiscinaResueltos";
    // This order begins with 2, so 6 falls back. Its 0.6 s and the next 0.5 s cover both throw and
    // fall before the full order is tried.
    tirar("6");
    wait(0.5);
    EXPECT_FALSE(tirada('6'));
    tirar("264915");
    EXPECT_TRUE(panel->resuelto);
    EXPECT_TRUE(store().getBool("circuitosPiscinaResueltos", false));
    EXPECT_FALSE(store().has(kLlave));
}

// The number of steps comes from the order string, not from a fixed six: with "71" the second
// lever already solves the panel.
TEST_F(Circuitos, APanelOfFewerLeversIsSolvedByItsWholeOrder) {
    montar("71");
    tirar("71");
    EXPECT_TRUE(panel->resuelto);
    EXPECT_EQ(encendidas(), 2);
    EXPECT_EQ(enLog("Paso2"), 1);
}

}  // namespace
