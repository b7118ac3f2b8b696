// The adder: a fuse's pick, put-back and swap, the captors' values, lights and displays, the
// total judged once a frame after the physics step, the opening and the way back, and a solved
// reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "escena_arreglos.h"
#include "game/arrangement/controladorSumador.h"
#include "game/arrangement/manejadorNumeros.h"
#include "game/arrangement/numero.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr const char* kLlave = "saunaDesbloqueado";

// Values are whole tenths: a fuse worth 8 reads 0.8 and the puzzle wants a total of 10. A fuse
// keeps its index in `fusibles` after a swap, so that index names its first slot and not where it
// is now.
class Sumador : public arreglos_test::EscenaArreglos {
  protected:
    Sumador() {
        encendido->name = "encendido";
        apagado->name = "apagado";
        original->name = "original";
    }

    // Slots 0.2 m apart, slot i holding a fuse worth `valores[i]`; captors at the first
    // slots, `suma[j]` telling whether captor j adds.
    void montar(std::vector<int> valores, std::vector<bool> suma = {true, true, false}) {
        fusibles.clear();
        captores.clear();
        // Several tests load the panel more than once, and without this the sounds of one load
        // would count in the next.
        sonidos->clear();
        slots.clear();
        scene("Bano", [&] {
            botonRegresar();
            Object& panel = make("Panel");
            fuente(panel, "exito");
            auto& m = panel.addComponent<controladorSumador>();
            sumador = &m;
            m.llaveSalvado = kLlave;
            m.sonidoTomar = exploracion_test::clip("tomar");
            m.sonidoIntercambiar = exploracion_test::clip("cambiar");
            m.pantalla = &make("Total").addComponent<engine::Text>();
            // A dash that the puzzle does not write by itself, so a display still showing it was
            // never updated.
            m.pantalla->text = "-";
            entrada = &make("Entrada");
            entrada->setActive(false);
            m.volumenAbierto = entrada;
            m.regresar = regresar;
            for (size_t i = 0; i < valores.size(); ++i) {
                Object& slot = make("Slot" + std::to_string(i));
                slot.setLocalPosition({0.2f * static_cast<float>(i), 0, 0});
                slots.push_back(&slot);
                m.slots.emplace_back(&slot);
                // `suma` may be shorter than `valores`: the slots beyond it hold spare fuses that
                // do not count. With an empty list no slot has a captor.
                if (i < suma.size()) {
                    Object& c = make("Captor" + std::to_string(i));
                    c.setLocalPosition(slot.position());
                    // Wide enough to keep a lifted fuse: moved by 0.05, a fuse of edge 0.03 starts
                    // at 0.035 from the centre, still inside the captor's half width of 0.05.
                    volumen(c, 0.1f, true);
                    auto& n = c.addComponent<manejadorNumeros>();
                    n.manejador = &m;
                    n.esSuma = suma[i];
                    n.Encendido = encendido;
                    n.Apagado = apagado;
                    n.luz = &make("Luz", &c).addComponent<engine::MeshRenderer>();
                    // A third material, neither on nor off, tells a lamp that was never switched
                    // from one that was turned off.
                    n.luz->setSharedMaterial(original);
                    n.pantalla = &make("Pantalla", &c).addComponent<engine::Text>();
                    n.pantalla->text = "-";
                    captores.push_back(&n);
                    m.captadores.emplace_back(&c);
                }
                // The fuses share one name, so the tests reach them by index and a captor cannot
                // tell them apart by name.
                Object& f = make("fusible", &slot);
                volumen(f, 0.03f);
                auto& n = f.addComponent<numero>();
                n.valor = valores[i];
                n.controlador = &m;
                fusibles.push_back(&f);
                m.fusibles.emplace_back(&f);
            }
        });
        // One frame for the captors to take in their fuses and for the total to be judged.
        frames(1);
    }
    void clic(size_t i) {
        click(*fusibles[i]);
        frames(1);
    }
    std::string total() const { return sumador->pantalla->text; }

    // The tests compare lamps with these by pointer, so the captors must share these very objects
    // and not copies.
    engine::MaterialPtr encendido = std::make_shared<engine::Material>();
    engine::MaterialPtr apagado = std::make_shared<engine::Material>();
    engine::MaterialPtr original = std::make_shared<engine::Material>();
    std::vector<Object*> fusibles, slots;
    std::vector<manejadorNumeros*> captores;
    engine::Ref<controladorSumador> sumador;
    Object* entrada = nullptr;
};

TEST_F(Sumador, ExactlyOneWholeSolvesAndNothingElseDoes) {
    // The first case is 8 + 5 - 3 = 10. Totals of 11 and 12 also show "1", since the display drops
    // the tenths, so the shown digit alone does not mean solved.
    struct Caso {
        std::vector<int> valores;  // the first three stand in captors + + -
        int total;
        const char* pantalla;
        bool resuelto;
    } casos[] = {
        {{8, 5, 3, 2, 6}, 10, "1", true},  {{8, 3, 2, 5, 6}, 9, "0", false},
        {{8, 6, 3, 2, 5}, 11, "1", false}, {{8, 6, 2, 3, 5}, 12, "1", false},
        {{2, 3, 8, 5, 6}, -3, "0", false}, {{2, 3, 5, 6, 8}, 0, "0", false},
        {{6, 8, 5, 2, 3}, 9, "0", false},  {{2, 0, 5, 6, 8}, -3, "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        // The first case solves and saves its key; left in the store it would make the next case
        // load as solved.
        store().deleteAll();
        montar(c.valores);
        EXPECT_EQ(sumador->valorFinal, c.total);
        EXPECT_EQ(total(), c.pantalla);
        EXPECT_EQ(sumador->resuelto, c.resuelto);
        EXPECT_EQ(entrada->activeSelf(), c.resuelto);
        EXPECT_EQ(store().getBool(kLlave, false), c.resuelto);
        EXPECT_EQ(plays("exito"), c.resuelto ? 1 : 0);
    }
}

TEST_F(Sumador, TheTotalDisplayShowsWholeUnitsTruncatedTowardZero) {
    montar({8, 6, 5, 2, 3}, {true, true, true, true, true});  // 24
    EXPECT_EQ(sumador->valorFinal, 24);
    EXPECT_EQ(total(), "2");
    // -8 - 6 - 5 + 2 + 3 is -14. Cut toward zero this shows -1, where rounding down would show -2.
    montar({8, 6, 5, 2, 3}, {false, false, false, true, true});  // -14
    EXPECT_EQ(total(), "-1");
    montar({8, 6}, {});
    EXPECT_EQ(total(), "-") << "no captor: no event, nothing judged";
    // Called by hand, the check adds up no captors, gets 0 and writes it over the dash.
    sumador->comprobar();
    EXPECT_EQ(total(), "0");
}

TEST_F(Sumador, EachCaptorShowsItsFuseAndAnEmptyOneShowsNothing) {
    // The total is 8 - 3 - 3 + 5 + 0 = 7.
    montar({8, 3, 3, 5, 0}, {true, false, false, true, true});
    EXPECT_EQ(captores[0]->valorActual, 8);
    EXPECT_EQ(captores[0]->pantalla->text, "0.8");
    EXPECT_EQ(captores[0]->luz->sharedMaterial(), encendido);
    EXPECT_EQ(captores[1]->valorActual, -3) << "a subtracting captor takes it away";
    EXPECT_EQ(captores[1]->pantalla->text, "0.3") << "but shows it unsigned";
    EXPECT_EQ(captores[4]->valorActual, 0);
    EXPECT_EQ(captores[4]->pantalla->text, "-") << "a fuse worth nothing lights nothing";
    EXPECT_EQ(captores[4]->luz->sharedMaterial(), original);

    fusibles[1]->setPosition({5, 5, 5});  // out of its captor
    frames(1);
    EXPECT_EQ(captores[1]->valorActual, 0);
    // A captor that lost its fuse shows zero with its lamp off, unlike captor 4, which keeps the
    // dash and the original lamp because nothing of worth ever entered it.
    EXPECT_EQ(captores[1]->pantalla->text, "0.0");
    EXPECT_EQ(captores[1]->luz->sharedMaterial(), apagado);
    EXPECT_EQ(sumador->valorFinal, 8 - 3 + 5);

    // Tenths without sign: 15 gives 1.5 and -7 gives 0.7.
    EXPECT_EQ(manejadorNumeros::formato(15), "1.5");
    EXPECT_EQ(manejadorNumeros::formato(-7), "0.7");
}

TEST_F(Sumador, ACaptorIgnoresWhatIsNoFuse) {
    montar({8, 5, 3});
    Object& otro = make("tornillo");
    volumen(otro, 0.03f);
    // Placed in a captor that already holds a fuse. Neither its entry nor its exit may change that
    // captor's -3, or the total of 10 would be lost.
    otro.setPosition(slots[2]->position());
    frames(1);
    otro.setPosition({4, 4, 4});
    frames(1);
    EXPECT_EQ(captores[2]->valorActual, -3);
    EXPECT_EQ(sumador->valorFinal, 10);
}

// The fuses enter one by one at load: 8 and 2 add up to ten before the subtracting 5 is in.
TEST_F(Sumador, APartialTotalAtLoadNeverSolves) {
    montar({8, 2, 5, 3, 6});
    EXPECT_EQ(sumador->valorFinal, 5);
    EXPECT_FALSE(sumador->resuelto);
    EXPECT_FALSE(store().has(kLlave));
    // Longer than the two seconds between a solve and the way back, so a solve triggered by the
    // passing ten would have shown.
    wait(3);
    EXPECT_EQ(regresos(), 0);
    EXPECT_EQ(plays("exito"), 0);
}

// Swapping the subtracting captor's 3 with the 6 beside: its exit leaves 8 + 2 for a moment.
TEST_F(Sumador, TheExitsOfASwapNeverSolveBeforeItsEnters) {
    montar({8, 2, 3, 6, 5});
    // 8 + 2 - 3; after the swap the subtracting captor holds the 6 and the total is 8 + 2 - 6 = 4.
    EXPECT_EQ(sumador->valorFinal, 7);
    clic(2);
    clic(3);
    EXPECT_EQ(sumador->valorFinal, 4);
    EXPECT_EQ(captores[2]->valorActual, -6);
    EXPECT_FALSE(sumador->resuelto);
    EXPECT_FALSE(store().has(kLlave));
    EXPECT_FALSE(entrada->activeSelf());
}

TEST_F(Sumador, ASwapThatMakesTenOpensThePanelAndSendsThePlayerBackTwoSecondsLater) {
    // The total starts at 8 + 5 - 6 = 7. Bringing the 3 from slot 3 into the subtracting captor
    // makes it 10.
    montar({8, 5, 6, 3, 2});
    const Vec3 en2 = fusibles[2]->position(), en3 = fusibles[3]->position();
    clic(3);
    EXPECT_EQ(oneShots("tomar"), 1);
    // Fuses lift along their right axis by 0.05.
    EXPECT_NEAR(glm::length(fusibles[3]->position() - (en3 + fusibles[3]->right() * 0.05f)), 0,
                1e-6);
    clic(2);
    EXPECT_EQ(oneShots("cambiar"), 1);
    // The swap exchanges the parents as well as the positions, so each fuse now belongs to the
    // other's slot.
    EXPECT_EQ(fusibles[3]->parent(), slots[2]);
    EXPECT_EQ(fusibles[2]->parent(), slots[3]);
    EXPECT_NEAR(glm::length(fusibles[3]->position() - en2), 0, 1e-6);
    EXPECT_NEAR(glm::length(fusibles[2]->position() - en3), 0, 1e-6);
    EXPECT_TRUE(sumador->resuelto);
    EXPECT_TRUE(entrada->activeSelf());
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(plays("exito"), 1);
    EXPECT_EQ(total(), "1");

    // The two waits bracket the two-second delay before the player is sent back.
    wait(1.9);
    EXPECT_EQ(regresos(), 0);
    wait(0.1);
    EXPECT_EQ(regresos(), 1);

    clic(4);  // solved: fuses no longer lift
    EXPECT_FALSE(sumador->fusibleA);
    EXPECT_EQ(oneShots("tomar"), 1);
}

TEST_F(Sumador, ALiftedFuseClickedAgainGoesBackWithoutASwap) {
    montar({8, 5, 6, 3, 2});
    const Vec3 reposo = fusibles[1]->position();
    clic(1);
    clic(1);
    EXPECT_FALSE(sumador->fusibleA);
    EXPECT_NEAR(glm::length(fusibles[1]->position() - reposo), 0, 1e-6);
    // The pick sound plays for the lift and again for the put-back.
    EXPECT_EQ(oneShots("tomar"), 2);
    EXPECT_EQ(oneShots("cambiar"), 0);
    EXPECT_EQ(sumador->valorFinal, 7) << "lifting does not take a fuse out of its captor";
    EXPECT_EQ(enLog("Si me tocaste"), 2);
}

TEST_F(Sumador, TheCursorPathSwapsAfterAFifthOfASecond) {
    montar({8, 5, 6, 3, 2});
    // The argument is a slot number; the fuse in that slot becomes the preselected one and
    // Seleccionar then acts on it.
    sumador->preSeleccionar(3);
    sumador->Seleccionar();
    sumador->preSeleccionar(9);  // no such slot: the preselection stays
    EXPECT_EQ(sumador->preseleccion.get(), fusibles[3]);
    sumador->preSeleccionar(2);
    sumador->Seleccionar();
    // The sound comes with the second selection, before the fuses have moved.
    EXPECT_EQ(oneShots("cambiar"), 1);
    // Still short of the fifth of a second, so the fuses have not changed places and the total is
    // not yet 10.
    wait(0.15);
    EXPECT_FALSE(sumador->resuelto);
    wait(0.1);
    EXPECT_TRUE(sumador->resuelto);
    sumador->preSeleccionar(4);
    sumador->Seleccionar();
    EXPECT_FALSE(sumador->fusibleA) << "nothing once solved";
}

TEST_F(Sumador, ASolvedPanelComesBackOpenAndRefusesClicks) {
    store().setBool(kLlave, true);
    // 8 + 3 - 5 is 6, so the solved state can come only from the store.
    montar({8, 3, 5, 6, 2});
    EXPECT_TRUE(sumador->resuelto);
    EXPECT_TRUE(entrada->activeSelf());
    clic(0);
    EXPECT_FALSE(sumador->fusibleA);
    EXPECT_EQ(oneShots("tomar"), 0);
    // Outlasts the two-second delay: a panel that loads solved must not send the player back
    // again.
    wait(3);
    EXPECT_EQ(regresos(), 0);
    EXPECT_EQ(plays("exito"), 0);
}

}  // namespace
