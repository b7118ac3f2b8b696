// The turning puzzles: the cat figures (an eighth of a turn a click) and the table clock's
// wheels (a digit a click), clicks refused while turning, the solve on the completing turn,
// and what a reload shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escena_arreglos.h"
#include "game/arrangement/manejadorGatos.h"
#include "game/arrangement/manejadorRelojMesa.h"
#include "game/arrangement/rotarNumero.h"
#include "game/arrangement/rotarObjeto.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;
using exploracion_test::degreesBetween;

// Lies off the axis on z, so a turn about x or y carries it round a circle of radius 0.1. A turn
// about z would leave it in place and no sensor could tell the steps apart.
constexpr Vec3 kMarca{0, 0, 0.1f};  // the marker that the sensors see, on the turned object

// Figures or wheels in a row, each with a marker whose sensor stands where `pasos[i]` steps of
// `paso` degrees about the axis put it.
class Giros : public arreglos_test::EscenaArreglos {
  protected:
    // Giro is the turning component put on the pieces and Manejador the puzzle that owns the row.
    // Call it inside the scene setup, after the manager exists, because the pieces and the sensor
    // list are tied to it here.
    template <class Giro, class Manejador>
    void fila(Manejador& m, const std::vector<int>& pasos, Vec3 paso) {
        // Index i must mean a piece of the row being built, not of an earlier one.
        piezas.clear();
        for (size_t i = 0; i < pasos.size(); ++i) {
            Object& o = make("Pieza" + std::to_string(i));
            // Half a metre between pieces keeps a marker, which reaches 0.1 from its piece, out of
            // the neighbour's sensor.
            o.setLocalPosition({0.5f * static_cast<float>(i), 0, 0});
            fuente(o, "giro");
            o.addComponent<Giro>().manejador = &m;
            Object& marca = make("Marca" + std::to_string(i), &o);
            // A local position under the piece, so the marker turns with it, while the sensor made
            // below has no parent and stays put.
            marca.setLocalPosition(kMarca);
            volumen(marca, 0.02f, true);
            // For one step of 45 degrees about y the marker's goal is about (0.071, 0, 0.071) from
            // the piece. Neighbouring goals are then about 0.077 apart, and about 0.062 for steps
            // of 36 degrees, enough for a 0.04 sensor to miss a 0.02 marker one step away.
            const Quat q = engine::quatFromEuler(paso * static_cast<float>(pasos[i]));
            m.sensores.emplace_back(&sensor("Sensor" + std::to_string(i), o.position() + q * kMarca,
                                            marca.name(), 0.04f));
            piezas.push_back(&o);
        }
    }
    void clic(size_t i) { click(*piezas[i]); }
    // Clicks the piece and waits for its turn to end.
    void girar(size_t i, int veces, double duracion) {
        for (int k = 0; k < veces; ++k) {
            clic(i);
            // The extra 0.05 s lets the turn finish, since a click made during a turn is refused
            // and the count would come out short.
            wait(duracion + 0.05);
        }
    }

    std::vector<Object*> piezas;
    Object* contenido = nullptr;
};

class Gatos : public Giros {
  protected:
    static constexpr double kTurno = rotarObjeto::kPaso.duracion;
    // A test of a reload must write the store before calling this, because the saved state shows
    // as soon as the scene has loaded.
    void montar(std::vector<int> pasos) {
        scene("Estudio", [&] {
            botonRegresar();
            Object& h = make("Gatos");
            fuente(h, "exito");
            auto& m = h.addComponent<manejadorGatos>();
            gatos = &m;
            m.llaveSalvado = "gatosResueltos";
            m.sRadio = exploracion_test::clip("radio");
            m.regresar = regresar;
            contenido = &make("Radio");
            // Hidden at the start, so finding it active later proves that the puzzle showed it.
            contenido->setActive(false);
            m.contenido = contenido;
            fila<rotarObjeto>(m, pasos, {0, 45, 0});
        });
        frames(1);
    }
    engine::Ref<manejadorGatos> gatos;
};

TEST_F(Gatos, AClickWhileAFigureTurnsIsIgnoredAndEightTurnsComeBackRound) {
    // The sensor stands three steps round, so the full circle below passes through the solved pose
    // and has to carry on beyond it.
    montar({3});
    const Quat inicio = piezas[0]->localRotation();
    clic(0);
    wait(0.25);
    clic(0);
    EXPECT_EQ(plays("giro"), 1);
    // 0.55 s have now passed since the first click. A second click that had been queued or added
    // would show as more than 45 degrees.
    wait(0.3);
    EXPECT_NEAR(
        degreesBetween(piezas[0]->localRotation(), inicio * engine::quatFromEuler({0, 45, 0})), 0,
        1e-3)
        << "one eighth, not two";
    // Seven more turns make eight, and 8 x 45 is 360 degrees.
    girar(0, 7, kTurno);
    EXPECT_NEAR(degreesBetween(piezas[0]->localRotation(), inicio), 0, 1e-3);
    EXPECT_EQ(plays("giro"), 8);
}

TEST_F(Gatos, TheCompletingTurnSendsThePlayerBackAndTheRadioAppearsASecondLater) {
    montar({1, 2});
    girar(0, 1, kTurno);
    girar(1, 1, kTurno);
    EXPECT_FALSE(gatos->resuelto);
    // Two turns ended and each check stopped at figure 1, which still lacks a step, so there is
    // one False per turn.
    EXPECT_EQ(enLog("sensor: False"), 2);
    clic(1);
    wait(kTurno + 1.0 / 60);
    EXPECT_TRUE(gatos->resuelto);
    EXPECT_EQ(regresos(), 1) << "back at once";
    EXPECT_EQ(enLog("Gatos Resueltos"), 1);
    EXPECT_TRUE(store().getBool("gatosResueltos", false));
    EXPECT_EQ(plays("exito"), 1);
    EXPECT_FALSE(contenido->activeSelf());
    // The two waits bracket the delay: the radio is still hidden 0.95 s after the solve and shown
    // at 1 s.
    wait(0.95);
    EXPECT_FALSE(contenido->activeSelf());
    wait(0.05);
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_EQ(oneShots("radio"), 1);

    // Figure 0 leaves its sensor and comes back to it on the eighth turn, so the row is complete
    // again and must not pay out twice.
    girar(0, 8, kTurno);  // solved once
    EXPECT_EQ(regresos(), 1);
    EXPECT_EQ(plays("exito"), 1);
}

// A player who left before taking the radio finds it on the next visit.
TEST_F(Gatos, ASolvedPuzzleComesBackSolvedWithItsObjectShown) {
    store().setBool("gatosResueltos", true);
    montar({1, 2});
    const Quat antes = piezas[0]->localRotation();
    EXPECT_TRUE(gatos->resuelto);
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_EQ(oneShots("radio") + plays("exito"), 0);
    EXPECT_NEAR(degreesBetween(piezas[0]->localRotation(), antes), 0, 1e-6) << "at rest";
    // The reload does not put the figures in their solved pose, so these turns complete the row
    // for real; the wait then outlasts the radio's one-second delay.
    girar(0, 1, kTurno);
    girar(1, 2, kTurno);
    wait(1.5);
    EXPECT_EQ(regresos(), 0);
    EXPECT_EQ(oneShots("radio") + plays("exito"), 0);
}

class Reloj : public Giros {
  protected:
    static constexpr double kTurno = rotarNumero::kPaso.duracion;
    void montar(std::vector<int> pasos) {
        scene("Padres", [&] {
            botonRegresar();
            Object& h = make("Reloj");
            fuente(h, "marco");
            auto& m = h.addComponent<manejadorRelojMesa>();
            reloj = &m;
            m.llaveSalvado = "RelojPadresResuelto";
            m.regresar = regresar;
            contenido = &make("Cabeza");
            contenido->setActive(false);
            nicho = &make("Nicho");
            nicho->setActive(false);
            cuadro = &make("Cuadro");
            cuadro->setLocalPosition({0.4f, 1.9f, 0.1f});
            m.contenido = contenido;
            m.volumen = nicho;
            m.cuadro = cuadro;
            // Steps of 36 degrees about x give the ten digits of a wheel.
            fila<rotarNumero>(m, pasos, {-36, 0, 0});
        });
        frames(1);
    }
    engine::Ref<manejadorRelojMesa> reloj;
    Object* nicho = nullptr;
    Object* cuadro = nullptr;
};

TEST_F(Reloj, AClickWhileAWheelTurnsIsIgnoredAndTenDigitsComeBackRound) {
    montar({5});
    const Quat inicio = piezas[0]->localRotation();
    clic(0);
    wait(0.1);
    clic(0);
    EXPECT_EQ(plays("giro"), 1);
    wait(0.25);
    EXPECT_NEAR(
        degreesBetween(piezas[0]->localRotation(), inicio * engine::quatFromEuler({-36, 0, 0})), 0,
        1e-3);
    // With the turn above these make ten, and 10 x 36 is 360 degrees.
    girar(0, 9, kTurno);
    EXPECT_NEAR(degreesBetween(piezas[0]->localRotation(), inicio), 0, 1e-3);
}

TEST_F(Reloj, TheCompletingTurnShowsTheNicheSendsThePlayerBackAndRaisesTheFrame) {
    // Wheel 1 needs no turn because its marker already stands in its sensor. Wheels 0 and 3 are
    // brought home below and wheel 2 is left one digit short for the completing click.
    montar({1, 0, 2, 5});
    girar(0, 1, kTurno);
    girar(2, 1, kTurno);
    girar(3, 5, kTurno);
    EXPECT_FALSE(reloj->resuelto);
    clic(2);
    wait(kTurno + 1.0 / 60);
    EXPECT_TRUE(reloj->resuelto);
    EXPECT_EQ(enLog("Reloj Resuelto"), 1);
    EXPECT_TRUE(store().getBool("RelojPadresResuelto", false));
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_TRUE(nicho->activeSelf());
    EXPECT_EQ(regresos(), 1);
    EXPECT_EQ(plays("marco"), 0);
    // The waits from here on trace the frame: still down at 0.95 s after the solve, started by
    // 1.05 s, still moving at 2.9 s and at the top by 3 s.
    wait(0.95);
    EXPECT_FLOAT_EQ(cuadro->localPosition().y, 1.9f);
    wait(0.1);
    EXPECT_EQ(plays("marco"), 1) << "as the frame starts to rise";
    wait(1.85);
    EXPECT_GT(cuadro->localPosition().y, 1.9f) << "still rising";
    wait(0.1);
    EXPECT_NEAR(cuadro->localPosition().y, manejadorRelojMesa::kCuadroArriba, 1e-5);
    EXPECT_FLOAT_EQ(cuadro->localPosition().x, 0.4f);
}

TEST_F(Reloj, ASolvedClockComesBackOpenWithoutSound) {
    store().setBool("RelojPadresResuelto", true);
    // Wheel 0 is one digit short, so the solved state can come only from the store.
    montar({1, 0});
    EXPECT_TRUE(reloj->resuelto);
    EXPECT_TRUE(contenido->activeSelf());
    EXPECT_TRUE(nicho->activeSelf());
    // Read without any further wait: the frame already stands at its top height instead of rising
    // to it.
    EXPECT_FLOAT_EQ(cuadro->localPosition().y, manejadorRelojMesa::kCuadroArriba);
    wait(3);
    EXPECT_EQ(plays("marco"), 0);
    EXPECT_EQ(regresos(), 0);
}

}  // namespace
