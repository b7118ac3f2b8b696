// The book shelf: a pick, a put-back and a swap by clicks, the check half a second after each
// swap, the drawer and the camera, the seeded shuffle, the cursor path and a solved reload.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "escena_arreglos.h"
#include "game/arrangement/ManejadorLibros.h"
#include "game/arrangement/resolverOrdenLibros.h"
#include "game/arrangement/revolverLibros.h"
#include "game/arrangement/seleccionarLibro.h"

namespace {

using engine::Object;
using engine::Vec3;

// The manager, the drawer and the shuffle must agree on one key, or a solved shelf would be
// shuffled again on the next visit.
constexpr const char* kLlave = resolverOrdenLibros::kLlave;

// Books are addressed by number and slots by place, and the tests compare the two through orden().
// A test may call montar several times; each call builds a new scene and replaces the pointers, so
// references to earlier books must not be kept across it.
class Libros : public arreglos_test::EscenaArreglos {
  protected:
    // A shelf of `n` slots 0.2 m apart; slot i holds book `orden[i]`, and the sensor of place
    // i expects book i. `revolver` adds the shuffle.
    void montar(std::vector<int> orden, bool revolver = false) {
        const size_t n = orden.size();
        // Sized up front because books are stored by number, not in the order they are made: with
        // {1, 0, 2} the first book made goes to libros[1]. `orden` must therefore hold each number
        // from 0 to n - 1 once; a repeat would leave a null entry and a larger number would write
        // past the end.
        libros.assign(n, nullptr);
        slots.assign(n, nullptr);
        scene("Estudio", [&] {
            auto& cam = make("Camara");
            cam.setLocalPosition({0, 0, 3});
            cam.addComponent<engine::Camera>().isMain = true;
            // The shelf has a parent because the solve is tested by the tag that this parent
            // receives.
            Object& mueble = make("Mueble");
            Object& estante = make("Estante", &mueble);
            fuente(estante, "exito");
            gaveta = &make("Gaveta");
            gaveta->setLocalPosition({0, -0.3f, 0});
            nota = &make("Nota");
            nota->setActive(false);
            auto& m = estante.addComponent<ManejadorLibros>();
            manejador = &m;
            m.llaveSalvado = kLlave;
            m.sonidoTomar = exploracion_test::clip("tomar");
            m.sonidoIntercambiar = exploracion_test::clip("cambiar");
            m.sonidoMover = exploracion_test::clip("mover");
            m.sonidoAbrir = exploracion_test::clip("abrir");
            auto& r = estante.addComponent<resolverOrdenLibros>();
            cajon = &r;
            r.gaveta = gaveta;
            r.contenido = {nota};
            for (size_t i = 0; i < n; ++i) {
                Object& slot = make("Slot" + std::to_string(i));
                // Sensors are 0.1 wide and slots 0.2 apart, so a book standing in one slot touches
                // no other slot's sensor.
                slot.setLocalPosition({0.2f * static_cast<float>(i), 0, 0});
                slots[i] = &slot;
                m.slots.emplace_back(&slot);
                m.sensores.emplace_back(&sensor("Sensor" + std::to_string(i), slot.position(),
                                                "Libro" + std::to_string(i)));
            }
            for (size_t i = 0; i < n; ++i) {
                const int b = orden[i];
                // The name carries the book's number. The sensors match on it and orden() reads it
                // back.
                Object& libro = make("Libro" + std::to_string(b), slots[i]);
                volumen(libro, 0.05f);
                auto& s = libro.addComponent<seleccionarLibro>();
                s.controlador = &m;
                s.animarArriba = (b % 2) == 0;  // both lift directions on one shelf
                libros[static_cast<size_t>(b)] = &libro;
            }
            // A separate pass, since libros is complete only once the loop above has made the last
            // book.
            for (Object* l : libros) m.libros.emplace_back(l);
            if (revolver) {
                auto& rv = estante.addComponent<revolverLibros>();
                rv.llaveSalvado = kLlave;
                rv.Gaveta = gaveta;
                for (Object* l : libros) rv.libros.emplace_back(l);
            }
        });
        frames(1);  // the sensors hear what stands in them
    }

    // The book in each slot, by number.
    std::vector<int> orden() const {
        std::vector<int> out;
        for (Object* s : slots) {
            // Dropping the five letters of "Libro" leaves the number, so "Libro3" gives 3. A slot
            // must have a child here, because front() on an empty list is undefined.
            const std::string& n = s->children().front()->name();
            out.push_back(std::stoi(n.substr(5)));
        }
        return out;
    }
    void clicLibro(int b) {
        click(*libros[static_cast<size_t>(b)]);
        // The frame lets the click take effect before the test reads positions or parents.
        frames(1);
    }

    std::vector<Object*> libros, slots;
    Object* gaveta = nullptr;
    Object* nota = nullptr;
    engine::Ref<ManejadorLibros> manejador;
    engine::Ref<resolverOrdenLibros> cajon;
};

TEST_F(Libros, ALiftedBookClickedAgainGoesBackDown) {
    // Book 0 stands in slot 1 and book 1 in slot 0, so an even and an odd book are both tried, one
    // for each lift direction.
    montar({1, 0, 2});
    for (int b : {0, 1}) {  // lifts along its up axis, then along its forward axis
        SCOPED_TRACE(b);
        Object& libro = *libros[static_cast<size_t>(b)];
        const Vec3 reposo = libro.position();
        const Vec3 eje = b % 2 == 0 ? libro.up() : libro.forward();
        clicLibro(b);
        EXPECT_EQ(manejador->libroA.get(), &libro);
        EXPECT_NEAR(glm::length(libro.position() - (reposo + eje * 0.05f)), 0, 1e-6);
        clicLibro(b);
        EXPECT_FALSE(manejador->libroA);
        EXPECT_FALSE(manejador->TempPadreA);
        EXPECT_NEAR(glm::length(libro.position() - reposo), 0, 1e-6);
    }
    // Lifting and putting back both play the pick sound: two books, two clicks each.
    EXPECT_EQ(oneShots("tomar"), 4);
    EXPECT_EQ(oneShots("cambiar"), 0);
    // Longer than the half second between a swap and its check, so a check wrongly scheduled by
    // the put-back would have logged by now.
    wait(1);
    EXPECT_EQ(orden(), (std::vector<int>{1, 0, 2})) << "no swap happened";
    EXPECT_EQ(enLog("sensor: False"), 0) << "no check either";
}

TEST_F(Libros, TwoPicksSwapTheBooksLevelAndTheCheckSolvesHalfASecondLater) {
    montar({1, 0, 2});
    // Named after the slots: en0 is where book 1 rests before the swap and book 0 after it.
    const Vec3 en0 = libros[1]->position(), en1 = libros[0]->position();
    clicLibro(1);
    clicLibro(0);
    EXPECT_EQ(oneShots("tomar"), 1);
    EXPECT_EQ(oneShots("cambiar"), 1);
    EXPECT_EQ(orden(), (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(glm::length(libros[0]->position() - en0), 0, 1e-6) << "level, not lifted";
    EXPECT_NEAR(glm::length(libros[1]->position() - en1), 0, 1e-6);
    EXPECT_FALSE(manejador->libroA);
    EXPECT_FALSE(manejador->libroB);

    // The two waits bracket the half-second delay of the check.
    wait(0.4);
    EXPECT_FALSE(manejador->resuelto);
    wait(0.1);
    EXPECT_TRUE(manejador->resuelto);
    // One line for each of the three sensors: the check had to go through the whole row to solve.
    EXPECT_EQ(enLog("sensor: True"), 3);
    EXPECT_TRUE(store().getBool(kLlave, false));
    EXPECT_EQ(oneShots("abrir"), 1);
    EXPECT_TRUE(nota->activeSelf()) << "the contents show at once";
    EXPECT_EQ(at("Mueble").tag(), "Mensaje");
    Object& cam = at("Camara");
    // Gives the drawer and the camera time to finish moving before their end poses are read.
    wait(2);
    EXPECT_NEAR(gaveta->localPosition().z, resolverOrdenLibros::kGavetaAbierta, 1e-5);
    const Vec3 mira = glm::normalize(gaveta->position() - cam.position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them; 1e-4
    // allows a bit under one degree.
    EXPECT_NEAR(glm::dot(cam.forward(), mira), 1, 1e-4) << "the camera looks at the drawer";

    // Solved: books no longer lift.
    clicLibro(2);
    EXPECT_FALSE(manejador->libroA);
    EXPECT_EQ(oneShots("tomar"), 1);
}

TEST_F(Libros, AWrongOrderStopsTheCheckAtTheFirstMisplacedBook) {
    montar({2, 1, 0});
    clicLibro(2);
    clicLibro(1);  // now 1 2 0
    wait(0.6);
    EXPECT_FALSE(manejador->resuelto);
    // With 1 2 0 no book is in its place, so a check that ran on would log three times.
    EXPECT_EQ(enLog("sensor: False"), 1);
    EXPECT_EQ(enLog("sensor: True"), 0);
    EXPECT_FALSE(store().has(kLlave));
    EXPECT_FALSE(nota->activeSelf());
}

TEST_F(Libros, TheShuffleFollowsTheSeed) {
    auto barajar = [&](uint64_t semilla) {
        // Seeded before the scene is built, because the shuffle draws its numbers while the shelf
        // loads.
        rt.service<engine::Random>().seed(semilla);
        montar({0, 1, 2, 3, 4, 5}, true);
        return orden();
    };
    const std::vector<int> a = barajar(7);
    EXPECT_EQ(barajar(7), a) << "the same seed, the same shelf";
    bool movido = false;
    // A fair shuffle can come out in order, so a single seed proves nothing; one changed shelf
    // among five seeds is enough.
    for (uint64_t s = 1; s <= 5 && !movido; ++s)
        movido = barajar(s) != std::vector<int>{0, 1, 2, 3, 4, 5};
    EXPECT_TRUE(movido) << "the books are shuffled";
    EXPECT_FALSE(manejador->resuelto);
    EXPECT_FALSE(store().has(kLlave)) << "the shuffle checks nothing";
}

TEST_F(Libros, AShuffleThatComesOutInOrderStaysUnsolvedUntilASwap) {
    // Two books come out of twenty swaps in order about every other seed.
    bool enOrden = false;
    // The loop ends right after the first shelf that comes out in order, so the rest of the test
    // plays on that very scene.
    for (uint64_t s = 1; s <= 40 && !enOrden; ++s) {
        rt.service<engine::Random>().seed(s);
        montar({0, 1}, true);
        enOrden = orden() == std::vector<int>{0, 1};
    }
    ASSERT_TRUE(enOrden);
    wait(2);
    // Both sensors already hold their books, yet the puzzle stays unsolved: the row is judged
    // after a swap, not when the sensors change.
    EXPECT_TRUE(manejador->sensores[0]->activo && manejador->sensores[1]->activo);
    EXPECT_FALSE(manejador->resuelto);
    clicLibro(0);
    clicLibro(0);  // a pick put back is no swap
    wait(1);
    EXPECT_FALSE(manejador->resuelto);

    clicLibro(0);
    clicLibro(1);
    wait(0.6);
    EXPECT_FALSE(manejador->resuelto) << "out of order after one swap";
    // The second swap undoes the first, from 1 0 back to 0 1, and this time the order is checked
    // and counts.
    clicLibro(0);
    clicLibro(1);
    wait(0.6);
    EXPECT_TRUE(manejador->resuelto);
    EXPECT_TRUE(store().getBool(kLlave, false));
}

TEST_F(Libros, ASolvedShelfComesBackOpenAndIgnoresClicksAndTheCursor) {
    store().setBool(kLlave, true);
    // Out of order and with the shuffle on, so the solved state must come from the store and an
    // unchanged order shows that the shuffle held back.
    montar({1, 0, 2, 3}, true);
    EXPECT_EQ(orden(), (std::vector<int>{1, 0, 2, 3})) << "not shuffled";
    EXPECT_NEAR(glm::length(gaveta->localPosition() - revolverLibros::kGavetaAbierta), 0, 1e-6);
    EXPECT_TRUE(nota->activeSelf());
    // On a reload the tag is read on the shelf itself, whereas after a solve in play it is read on
    // the shelf's parent.
    EXPECT_EQ(at("Mueble/Estante").tag(), "Mensaje");
    EXPECT_TRUE(manejador->resuelto);
    EXPECT_FALSE(manejador->preseleccion) << "nothing under the cursor";

    const Vec3 reposo = libros[0]->position();
    // A click, the cursor's selection and a cursor step are tried in turn; the frames after them
    // give a delayed swap time to show.
    clicLibro(0);
    manejador->Seleccionar();
    manejador->CambiarRotador("derecha");
    manejador->Seleccionar();
    frames(20);
    EXPECT_FALSE(manejador->libroA);
    EXPECT_EQ(manejador->posActual, 0);
    EXPECT_NEAR(glm::length(libros[0]->position() - reposo), 0, 1e-6);
    EXPECT_EQ(oneShots("tomar") + oneShots("mover") + oneShots("cambiar"), 0);
}

TEST_F(Libros, TheCursorWalksTheSlotsAndSwapsAfterAFifthOfASecond) {
    montar({1, 0, 2});
    EXPECT_EQ(manejador->preseleccion.get(), libros[1]) << "the first slot's book";
    struct Paso {
        const char* direccion;
        int pos;
        int libro;  // preselected after the step; -1: as before
    } pasos[] = {
        {"izquierda", 3, 1},  // the last stop has no slot: the preselection stays
        {"derecha", 0, 1},   {"derecha", 1, 0}, {"derecha", 2, 2},
        {"derecha", 3, 2},   {"arriba", 3, 2},  {"izquierda", 2, 2},
    };
    // Three slots give the cursor four stops, 0 to 3, and it wraps both ways: left from 0 goes to
    // 3 and right from 3 to 0.
    int mover = 0;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.direccion);
        manejador->CambiarRotador(p.direccion);
        // A word that is no direction neither moves the cursor nor makes a sound.
        if (std::string(p.direccion) != "arriba") ++mover;
        EXPECT_EQ(manejador->posActual, p.pos);
        EXPECT_EQ(manejador->preseleccion.get(), libros[static_cast<size_t>(p.libro)]);
    }
    EXPECT_EQ(oneShots("mover"), mover);

    // The table left the cursor at 2, so two steps left bring it to the first slot.
    manejador->CambiarRotador("izquierda");
    manejador->CambiarRotador("izquierda");  // slot 0: book 1
    manejador->Seleccionar();
    EXPECT_EQ(manejador->libroA.get(), libros[1]);
    manejador->CambiarRotador("derecha");  // slot 1: book 0
    manejador->Seleccionar();
    // The second book stays recorded until the delayed swap happens, and that is what blocks the
    // click below.
    EXPECT_EQ(manejador->libroB.get(), libros[0]);
    EXPECT_EQ(oneShots("cambiar"), 1);
    clicLibro(2);
    EXPECT_FALSE(manejador->libroA.get() == libros[2]) << "no pick while a swap is due";
    // Together with the next wait this brackets the fifth of a second: the order is unchanged
    // before it and swapped after it.
    wait(0.15);
    EXPECT_EQ(orden(), (std::vector<int>{1, 0, 2}));
    wait(0.05);
    EXPECT_EQ(orden(), (std::vector<int>{0, 1, 2}));
    // The check comes half a second after the swap itself, not after the selection.
    wait(0.6);
    EXPECT_TRUE(manejador->resuelto);
}

TEST_F(Libros, TheCursorPutsBackTheLiftedBookAndDeselectPutsEveryBookDown) {
    montar({1, 0, 2});
    const Vec3 reposo = libros[1]->position();
    // No cursor step is needed first, since the first slot's book is preselected from the start.
    manejador->Seleccionar();
    EXPECT_NEAR(glm::length(libros[1]->position() - reposo), 0.05f, 1e-6);
    manejador->Seleccionar();
    EXPECT_FALSE(manejador->libroA);
    // The stored rest position is cleared along with the book, so no old position is left for a
    // later pick.
    EXPECT_EQ(manejador->posA, Vec3(0));
    EXPECT_NEAR(glm::length(libros[1]->position() - reposo), 0, 1e-6);
    EXPECT_EQ(oneShots("tomar"), 2);

    clicLibro(2);
    ASSERT_EQ(manejador->libroA.get(), libros[2]);
    manejador->Deseleccionar();
    EXPECT_FALSE(manejador->libroA);
    EXPECT_FALSE(manejador->TempPadreA);
    for (Object* l : libros) {
        // Books rest at the origin of their slot. Book 2 was lifted along its up axis, so a y left
        // over would give it away.
        EXPECT_FLOAT_EQ(l->localPosition().y, 0);
        EXPECT_FLOAT_EQ(l->localPosition().z, 0);
    }
}

TEST_F(Libros, SelectingWithNothingUnderTheCursorDoesNothing) {
    montar({0, 1});
    manejador->preseleccion = nullptr;
    manejador->Seleccionar();
    // Long enough for a delayed swap to show, had one been started.
    frames(20);
    EXPECT_FALSE(manejador->libroA);
    EXPECT_EQ(oneShots("tomar"), 0);
}

}  // namespace
