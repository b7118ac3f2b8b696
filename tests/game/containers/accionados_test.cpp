// The fixtures worked by a plain click: the stove that opens and closes with its busy times,
// the tablet whose picture follows the store, and the garage gate that waits for its lever
// circuit.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/containers/controlEstufa.h"
#include "game/containers/manejadorPortonGaraje.h"
#include "game/containers/manejadorTablet.h"
#include "game/locks/escena_codigos.h"
#include "game/locks/manejadorCircuitos.h"

namespace {

using codigos_test::degreesBetween;
using engine::Vec3;

// One stove with its four parts, rebuilt by montar() for each visit. Tests click it, move the
// clock with wait() and read flags, positions and sound counts. montar() has to come before
// anything else, because the part pointers are null until then.
class Estufa : public codigos_test::EscenaCodigos {
  protected:
    // olvidar() comes first so that plays() counts only what this visit does. A second call within
    // one test gives a fresh stove and points the members at the new objects, which is how the
    // loop over cases below starts each time from a closed one.
    void montar() {
        olvidar();
        scene("Bunker05_Mujeres", [&] {
            auto& o = conSonido("Estufa", "estufa");
            estufa = &o.addComponent<controlEstufa>();
            hornillas = &make("Hornillas", &o);
            tapadera = &make("Tapadera", &o);
            compuerta = &make("Compuerta", &o);
            compuerta->setLocalPosition({0, 0.355f, 0});
            colocar = &make("Colocar", &o);
            estufa->hornillas = hornillas;
            estufa->tapadera = tapadera;
            estufa->compuerta = compuerta;
            estufa->volumenColocar = colocar;
        });
    }
    engine::Ref<controlEstufa> estufa;
    engine::Object *hornillas = nullptr, *tapadera = nullptr, *compuerta = nullptr,
                   *colocar = nullptr;
};

TEST_F(Estufa, EveryVisitStartsClosedWithItsPlaceHidden) {
    montar();
    EXPECT_FALSE(estufa->abierto);
    EXPECT_FALSE(colocar->activeSelf());
}

TEST_F(Estufa, OneClickOpensItAndTheNextClosesIt) {
    montar();
    click(estufa->object());
    EXPECT_TRUE(estufa->abierto);
    EXPECT_TRUE(colocar->activeSelf()) << "the place shows at the first frame of the opening";
    EXPECT_EQ(plays("estufa"), 1);
    wait(1.25);
    EXPECT_LT(degreesBetween(tapadera->localRotation(), engine::Quat(1, 0, 0, 0)), 0.01f)
        << "the lid's wobble ends where it began";
    // 1.25 s plus 1.3 s makes 2.55 s since the click, just past the 2.5 s opening.
    wait(1.3);
    EXPECT_FALSE(estufa->animando) << "free after 2.5 s";
    EXPECT_NEAR(hornillas->localPosition().x, -0.45f, 1e-5);
    EXPECT_NEAR(tapadera->localPosition().x, 0.08f, 1e-5);
    EXPECT_NEAR(glm::length(compuerta->localPosition() - Vec3(-0.235f, 0.7f, 0)), 0, 1e-5);
    EXPECT_LT(degreesBetween(compuerta->localRotation(), engine::Quat(1, 0, 0, 0)), 0.01f);

    click(estufa->object());
    EXPECT_FALSE(estufa->abierto);
    EXPECT_FALSE(colocar->activeSelf()) << "hidden at the first frame of the closing";
    EXPECT_EQ(plays("estufa"), 2);
    wait(3.9);
    EXPECT_TRUE(estufa->animando);
    wait(0.15);
    EXPECT_FALSE(estufa->animando) << "free after 4 s";
    // montar() gives burners and lid no place of their own, so -0.095 and -0.15 are marks the
    // closing drives them to. The hatch does return to the 0.355 it was given.
    EXPECT_NEAR(hornillas->localPosition().x, -0.095f, 1e-5);
    EXPECT_NEAR(tapadera->localPosition().x, -0.15f, 1e-5);
    EXPECT_NEAR(glm::length(compuerta->localPosition() - Vec3(0, 0.355f, 0)), 0, 1e-5);
    EXPECT_LT(degreesBetween(compuerta->localRotation(), engine::Quat(1, 0, 0, 0)), 0.01f)
        << "the hatch's turns add up to nothing";
}

// A click in the middle of a movement has to be dropped, neither reversing the state nor waiting
// its turn. The busy times come from the stove's own constants, so a changed duration moves the
// clicks with it.
TEST_F(Estufa, ClicksDuringAMovementAreNotQueued) {
    struct Caso {
        const char* que;
        bool abrirPrimero;
        float ocupada;
    } casos[] = {{"opening", false, controlEstufa::kDuracionApertura},
                 {"closing", true, controlEstufa::kDuracionCierre}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        montar();
        if (c.abrirPrimero) {
            click(estufa->object());
            wait(2.6);
            // The preparatory opening played the sound once; forgetting it lets both cases expect
            // exactly one play at the end.
            olvidar();
        }
        click(estufa->object());
        // The flag flips at the click itself, so the value read here is already the one the
        // movement must end with.
        const bool abierto = estufa->abierto;
        // Clicks fall at one to four fifths of the busy time: for 2.5 s that is 0.5, 1, 1.5 and 2
        // s. The wait after the loop then ends 0.1 s past the movement.
        for (int i = 0; i < 4; ++i) {
            wait(c.ocupada / 5);
            click(estufa->object());
        }
        EXPECT_EQ(estufa->abierto, abierto);
        EXPECT_EQ(colocar->activeSelf(), abierto);
        wait(c.ocupada / 5 + 0.1f);
        EXPECT_FALSE(estufa->animando);
        // Five seconds outlast either movement, so a queued click would have had time to flip the
        // flag and play the sound again.
        wait(5);
        EXPECT_EQ(estufa->abierto, abierto) << "no second movement followed";
        EXPECT_EQ(plays("estufa"), 1);
    }
}

// The busy time must not hang on the hatch's own movement: with that part missing the stove is
// still busy at 2.45 s and free at 2.55 s, as a complete one is.
TEST_F(Estufa, AStoveWithoutItsHatchIsFreeAgainOnTime) {
    montar();
    estufa->compuerta = nullptr;
    click(estufa->object());
    wait(2.45);
    EXPECT_TRUE(estufa->animando);
    wait(0.1);
    EXPECT_FALSE(estufa->animando);
}

class Tablet : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "tabletaAbierta";
    void montar() {
        olvidar();
        scene("Bunker06_Laboratorio", [&] {
            auto& o = conSonido("Soporte", "tablet");
            tablet = &o.addComponent<manejadorTablet>();
            tablet->llaveSalvado = kLlave;
            tablet->abierta = "tabletAbierta";
            tablet->cerrada = "tabletCerrada";
            auto& r = make("Pantalla", &o).addComponent<engine::MeshRenderer>();
            // A fresh material per visit, so the picture a former click left behind cannot pass
            // for one restored from the store.
            auto m = std::make_shared<engine::Material>();
            m->texture = "tabletEscena";
            r.setSharedMaterial(m);
            tablet->rend = &r;
            rend = &r;
        });
    }
    std::string imagen() { return rend->sharedMaterial()->texture; }
    engine::Ref<manejadorTablet> tablet;
    engine::Ref<engine::MeshRenderer> rend;
};

TEST_F(Tablet, EachClickSwitchesThePictureAndSavesIt) {
    montar();
    EXPECT_EQ(imagen(), "tabletEscena") << "the scene's own picture until the first click";
    click(tablet->object());
    EXPECT_EQ(imagen(), "tabletAbierta");
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(plays("tablet"), 1);
    click(tablet->object());
    EXPECT_EQ(imagen(), "tabletCerrada");
    EXPECT_TRUE(store().has(kLlave));
    // The default of true gives this check its force: a missing key would answer true, so false
    // can only be a stored value.
    EXPECT_FALSE(store().getBool(kLlave, true)) << "closed is saved too";
    EXPECT_EQ(escrito(kLlave), 2);
    EXPECT_EQ(plays("tablet"), 2);
}

TEST_F(Tablet, TheSavedStateIsShownOnTheNextVisit) {
    store().setBool(kLlave, true);
    montar();
    EXPECT_TRUE(tablet->abierto);
    EXPECT_EQ(imagen(), "tabletAbierta");
    EXPECT_EQ(sonidosEmpezados(), 0);
    click(tablet->object());
    EXPECT_EQ(imagen(), "tabletCerrada");
    // A saved false shows as no state at all: the scene's own picture stays, not the tabletCerrada
    // that the closing click put up.
    store().setBool(kLlave, false);
    montar();
    EXPECT_EQ(imagen(), "tabletEscena");
}

class Porton : public codigos_test::EscenaCodigos {
  protected:
    static constexpr const char* kLlave = "portonGarajeAbierto";
    static constexpr const char* kCircuito = "circuitoCompletado";
    static constexpr Vec3 kCerrado{22.122f, 1.2f, 6.975f};
    void montar() {
        olvidar();
        scene("Casa_Garaje", [&] {
            vista();
            auto& c = make("Circuito");
            circuito = &c.addComponent<manejadorCircuitos>();
            circuito->llaveSalvado = kCircuito;
            auto& o = conSonido("Porton", "porton");
            gate = &o.addComponent<manejadorPortonGaraje>();
            gate->llaveSalvado = kLlave;
            // The gate holds the circuit's pointer, so the circuit has to be built first.
            gate->manejador = circuito.get();
            gate->regresar = regresar.get();
            gate->sError = codigos_test::clip("error");
            hoja = &make("Hoja");
            hoja->setLocalPosition(kCerrado);
            gate->porton = hoja;
        });
    }
    engine::Ref<manejadorCircuitos> circuito;
    engine::Ref<manejadorPortonGaraje> gate;
    engine::Object* hoja = nullptr;
};

TEST_F(Porton, BeforeItsCircuitTheGateOnlyRefuses) {
    montar();
    click(gate->object());
    EXPECT_EQ(oneShots("error"), 1);
    EXPECT_EQ(plays("porton"), 0);
    EXPECT_EQ(oyente->veces, 0);
    // An opening takes about 4 s, so 4.5 s would show one that had started despite the refusal.
    wait(4.5);
    EXPECT_NEAR(glm::length(hoja->localPosition() - kCerrado), 0, 1e-6) << "it stays shut";
    EXPECT_FALSE(store().has(kLlave));

    gate->manejador = nullptr;  // a gate wired to no circuit never opens
    click(gate->object());
    EXPECT_EQ(oneShots("error"), 2);
}

TEST_F(Porton, AfterItsCircuitTheGateRollsUpAndStaysUp) {
    store().setBool(kCircuito, true);
    montar();
    ASSERT_TRUE(circuito->resuelto);
    click(gate->object());
    EXPECT_EQ(oyente->veces, 1) << "the player leaves the close view";
    EXPECT_EQ(plays("porton"), 1);
    EXPECT_EQ(oneShots("error"), 0);
    EXPECT_TRUE(store().getBool(kLlave, false));
    // Halfway the leaf is strictly between shut and open, and at 4.05 s it has arrived: a roll,
    // not a jump.
    wait(2);
    EXPECT_GT(hoja->localPosition().y, kCerrado.y);
    EXPECT_LT(hoja->localPosition().y, manejadorPortonGaraje::kAltoAbierto);
    wait(2.05);
    EXPECT_NEAR(hoja->localPosition().y, manejadorPortonGaraje::kAltoAbierto, 1e-5);
    EXPECT_FLOAT_EQ(hoja->localPosition().x, kCerrado.x) << "only its height changes";

    // Next visit: up at once, where the garage keeps it.
    montar();
    // The store outlives the rebuilt scene, and the key written at the click is enough for the
    // gate to come back solved.
    EXPECT_TRUE(gate->resuelto);
    EXPECT_NEAR(glm::length(hoja->localPosition() - Vec3(22.122f, 3.431f, 6.975f)), 0, 1e-5);
    EXPECT_FALSE(engine::tween::isTweening(*hoja));
    EXPECT_EQ(sonidosEmpezados(), 0);
}

// The gate asks its circuit when clicked, not once at the start: the same gate refuses, then opens
// after ActivarEnergia() with no reload between.
TEST_F(Porton, ACircuitSolvedDuringTheVisitOpensTheGate) {
    montar();
    click(gate->object());
    EXPECT_EQ(oneShots("error"), 1);
    circuito->ActivarEnergia();
    click(gate->object());
    EXPECT_EQ(plays("porton"), 1);
    EXPECT_TRUE(store().getBool(kLlave, false));
}

}  // namespace
