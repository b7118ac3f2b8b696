// The chess board: lifting a piece from its square, putting it down on a free one, the check
// half a second after each move, the drawer, a solved reload, and the rising king.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "escena_arreglos.h"
#include "game/arrangement/animarRey.h"
#include "game/arrangement/manejadorAjedrez.h"
#include "game/arrangement/manejarPieza.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr const char* kLlave = "ajedrezResuelto";

// The tests call montar() themselves rather than have it run in SetUp, so that one of them can
// write to the store before the board exists.
class Ajedrez : public arreglos_test::EscenaArreglos {
  protected:
    // Four squares 0.1 m apart: the queen on 0, the rook on 1; the queen belongs on 2, the
    // rook on 3.
    void montar() {
        // The squares are appended below, so pointers from an earlier scene would otherwise stay
        // at the front and shift the indices.
        casillas.clear();
        scene("Bar", [&] {
            Object& tablero = make("Tablero");
            fuente(tablero, "exito");
            auto& m = tablero.addComponent<manejadorAjedrez>();
            ajedrez = &m;
            m.llaveSalvado = kLlave;
            m.sonidoMover = exploracion_test::clip("mover");
            m.sonidoAbrir = exploracion_test::clip("abrir");
            gaveta = &make("Gaveta");
            gaveta->setLocalPosition({0, -0.2f, 0});
            volumen(*gaveta, 0.2f);
            m.Gaveta = gaveta;
            for (int i = 0; i < 4; ++i) {
                Object& c = make("Casilla" + std::to_string(i), &tablero);
                c.setLocalPosition({0.1f * static_cast<float>(i), 0, 0});
                volumen(c, 0.08f);
                auto& p = c.addComponent<manejarPieza>();
                p.manejador = &m;
                // The flags are set by hand and must agree with the pieces placed below, on
                // squares 0 and 1.
                p.ocupado = i < 2;
                casillas.push_back(&p);
            }
            reina = &pieza("Reina", *casillas[0]);
            torre = &pieza("Torre", *casillas[1]);
            // Each sensor stands at one target square and names one piece, so the starting
            // position satisfies neither.
            m.sensores = {&sensor("SensorReina", casillas[2]->object().position(), "Reina", 0.05f),
                          &sensor("SensorTorre", casillas[3]->object().position(), "Torre", 0.05f)};
        });
        frames(1);
    }
    // The piece is made a child of its square; the tests read where it stands from its parent.
    Object& pieza(const std::string& nombre, manejarPieza& casilla) {
        Object& p = make(nombre, &casilla.object());
        volumen(p, 0.02f, true);  // clicks go through to the square
        return p;
    }
    // Every click gets a frame of its own, so the two clicks of a move never fall in the same one.
    void clic(int i) {
        click(casillas[static_cast<size_t>(i)]->object());
        frames(1);
    }
    void mover(int de, int a) {
        clic(de);
        clic(a);
    }
    // One enabled collider is enough to count as clickable; false means that all of them are off.
    bool gavetaClicable() const {
        for (auto* v : gaveta->getComponents<engine::Collider>())
            if (v->enabled()) return true;
        return false;
    }

    std::vector<manejarPieza*> casillas;
    engine::Ref<manejadorAjedrez> ajedrez;
    Object* gaveta = nullptr;
    Object* reina = nullptr;
    Object* torre = nullptr;
};

TEST_F(Ajedrez, APieceLiftsAndGoesDownOnAFreeSquareOnly) {
    montar();
    const Vec3 reposo = reina->position();
    clic(0);
    EXPECT_EQ(enLog("Hola"), 1);
    EXPECT_EQ(ajedrez->seleccion.get(), reina);
    EXPECT_EQ(ajedrez->preseleccion.get(), reina);
    // The square is free as soon as its piece lifts, although the piece stays its child until it
    // is put down elsewhere.
    EXPECT_FALSE(casillas[0]->ocupado);
    // The lift is 0.05 along the piece's own up direction, measured from where it rested.
    EXPECT_NEAR(glm::length(reina->position() - (reposo + reina->up() * 0.05f)), 0, 1e-6);

    clic(1);  // the rook's square
    EXPECT_EQ(reina->parent(), &casillas[0]->object()) << "no put-down on an occupied square";
    EXPECT_EQ(ajedrez->seleccion.get(), reina);
    // A refused put-down makes no sound and leaves the queen selected, so the next click can still
    // place her.
    EXPECT_EQ(oneShots("mover"), 0);

    clic(2);
    EXPECT_EQ(reina->parent(), &casillas[2]->object());
    EXPECT_NEAR(glm::length(reina->position() - casillas[2]->object().position()), 0, 1e-6);
    EXPECT_TRUE(casillas[2]->ocupado);
    EXPECT_FALSE(ajedrez->seleccion);
    EXPECT_FALSE(ajedrez->destino);
    EXPECT_EQ(oneShots("mover"), 1);
    // The two waits straddle the half second: nothing has been checked at 0.45, and by 0.55 the
    // check has run.
    wait(0.45);
    EXPECT_EQ(enLog("Comprobando"), 0);
    wait(0.1);
    EXPECT_EQ(enLog("Comprobando"), 1);
    // The queen now stands on square 2 and satisfies her sensor; the rook is still on square 1, so
    // the other one reports False and the board stays unsolved.
    EXPECT_EQ(enLog("sensor: True"), 1);
    EXPECT_EQ(enLog("sensor: False"), 1);
    EXPECT_FALSE(ajedrez->resuelto);

    clic(3);  // nothing lifted, an empty square: nothing
    EXPECT_FALSE(ajedrez->seleccion);
}

TEST_F(Ajedrez, ClickingTheLiftedPiecesOwnSquarePutsItBackAndChecks) {
    montar();
    const Vec3 reposo = reina->position();
    // Lifting cleared the square's flag, so the second click finds it free. Putting the piece back
    // counts as a move, with its sound and its check.
    mover(0, 0);
    EXPECT_NEAR(glm::length(reina->position() - reposo), 0, 1e-6);
    EXPECT_TRUE(casillas[0]->ocupado);
    EXPECT_EQ(oneShots("mover"), 1);
    wait(0.6);
    EXPECT_EQ(enLog("Comprobando"), 1);
}

TEST_F(Ajedrez, TheMoveThatCompletesTheBoardOpensTheDrawerHalfASecondLater) {
    montar();
    mover(0, 2);
    wait(0.6);  // its check finds the rook missing
    mover(1, 3);
    wait(0.45);
    EXPECT_FALSE(ajedrez->resuelto);
    wait(0.1);
    EXPECT_TRUE(ajedrez->resuelto);
    EXPECT_EQ(enLog("EstaReuelto"), 1);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(oneShots("abrir"), 1);
    // The drawer's colliders go off as soon as it starts to open, not when it has finished.
    EXPECT_FALSE(gavetaClicable());
    // Halfway through the slide z lies strictly between 0 and kGavetaAbierta, which is therefore
    // negative; another half second brings it to the end.
    wait(0.5);
    const float z = gaveta->localPosition().z;
    EXPECT_LT(z, 0);
    EXPECT_GT(z, manejadorAjedrez::kGavetaAbierta);
    wait(0.5);
    EXPECT_NEAR(gaveta->localPosition().z, manejadorAjedrez::kGavetaAbierta, 1e-5);

    // Pieces still move, but the board is solved once.
    mover(3, 1);
    // Long enough for a check of this move to be over. The rook has left its target, and the
    // counts still at 1 show that nothing opened again.
    wait(0.6);
    EXPECT_EQ(enLog("EstaReuelto"), 1);
    EXPECT_EQ(oneShots("abrir"), 1);
}

TEST_F(Ajedrez, ASolvedBoardComesBackWithItsDrawerOpenAndThePiecesWhereTheSceneHasThem) {
    // The key has to be stored before montar(), because the board takes up its solved state as the
    // scene starts.
    store().setBool(kLlave, true);
    montar();
    EXPECT_TRUE(ajedrez->resuelto);
    // The drawer is already fully open after montar()'s single frame, so a reload skips the slide,
    // and the sound with it.
    EXPECT_NEAR(gaveta->localPosition().z, manejadorAjedrez::kGavetaAbierta, 1e-6);
    EXPECT_FALSE(gavetaClicable());
    // The queen is on square 0 again, not on the square 2 that solved the board: the reload brings
    // back the solved state, not the moves.
    EXPECT_EQ(reina->parent(), &casillas[0]->object());
    EXPECT_EQ(oneShots("abrir"), 0);
}

TEST_F(Ajedrez, ASquareFlaggedOccupiedWithNoPieceLiftsNothing) {
    montar();
    casillas[3]->ocupado = true;  // a scene whose flag disagrees with its board
    clic(3);
    EXPECT_FALSE(ajedrez->seleccion);
    EXPECT_FALSE(ajedrez->preseleccion);
    EXPECT_TRUE(casillas[3]->ocupado);
    // Now with a real piece lifted: the flag alone turns the put-down away, even though no piece
    // stands on square 3.
    clic(0);
    clic(3);
    EXPECT_EQ(reina->parent(), &casillas[0]->object()) << "it still counts as occupied";
}

TEST_F(Ajedrez, TheKingRisesASecondAfterTheSceneStarts) {
    Object* rey = nullptr;
    scene("Bar", [&] {
        rey = &make("Rey");
        rey->setLocalPosition({0.3f, 0.1f, 0.2f});
        rey->addComponent<animarRey>();
    });
    // The king is still exactly at his starting height after 1 s, on his way at 2 s and at the top
    // by 3.05 s, so the rise itself takes about two seconds.
    wait(1);
    EXPECT_FLOAT_EQ(rey->localPosition().y, 0.1f);
    wait(1);
    EXPECT_GT(rey->localPosition().y, 0.1f);
    EXPECT_LT(rey->localPosition().y, animarRey::kAltura);
    wait(1.05);
    // kAltura is the final local height, not a distance added to the start: from 0.1 he ends at
    // kAltura itself, with x left as the scene set it.
    EXPECT_NEAR(rey->localPosition().y, animarRey::kAltura, 1e-6);
    EXPECT_FLOAT_EQ(rey->localPosition().x, 0.3f);
}

}  // namespace
