// The sink, the shower and the pool: their moments, what a later visit restores, the shower's
// re-aimed clue view, and the pool worked again or by its neighbour's item.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/liquid_surface.h"
#include "engine/render/particle_system.h"
#include "game/containers/escena_mecanismos.h"
#include "game/containers/manejadorLavamanos.h"
#include "game/containers/manejadorPiscina.h"
#include "game/containers/manejadorRegadera.h"
#include "game/exploration/fijarNodo.h"
#include "game/messages/actualizarLibreta.h"

namespace {

using engine::Object;

// Three loaders, one per mechanism, each hanging the component and its parts on the object that
// montar() hands over. A test loads one, starts it with usar() or a message, and looks just before
// and just after each moment with hasta(), whose times run on through the test; volver() then
// gives the later visit.
class Agua : public EscenaMecanismos {
  protected:
    static constexpr const char* kPagina = "vaporDuchaAnotado";

    void cargarLavamanos() {
        montar([this](Object& o) {
            auto& s = o.addComponent<manejadorLavamanos>();
            s.regresar = botonAtras();
            s.llaves = parte("Llaves", false);
            s.aguaAtascada = parte("Agua");
            liquido = &s.aguaAtascada->addComponent<engine::LiquidSurface>();
            s.llaveTuercas = parte("LlaveTuercas", false);
            // The wrench starts turned by 40 degrees because it is later expected square; from a
            // square start that check would pass without any swing.
            s.llaveTuercas->setLocalEulerAngles({0, 0, 40});
            s.sVertir = clip("sVertir");
            s.sWrench = clip("sWrench");
            s.nivelAgua = 0.8f;
            s.llaveSalvado = kLlave;
            lavamanos = &s;
        });
    }
    void cargarRegadera() {
        montar([this](Object& o) {
            auto& r = o.addComponent<manejadorRegadera>();
            r.grifo = parte("Grifo", false);
            r.sColocar = clip("sColocar");
            r.llaveSalvado = kLlave;
            r.nodoNuevo = parte("NodoVidrio");
            auto& vista = make("VistaPista");
            vista.addComponent<engine::BoxCollider>();
            vistaPista = &vista.addComponent<fijarNodo>();
            // The clue view starts out aimed at another node, so finding nodoNuevo there later
            // proves the shower re-aimed it.
            vistaPista->nodo = &make("NodoLejos");
            vista.addComponent<actualizarLibreta>().llaveSalvado = kPagina;
            r.volumenPista = vistaPista;
            r.regresar = botonAtras();
            // The loop runs over the addresses of the two fields, tells steam from jet by
            // comparing them, and fills each through *p.
            for (auto* p : {&r.efectoAgua, &r.vapor}) {
                auto& e = parte(p == &r.vapor ? "Vapor" : "Chorro")
                              ->addComponent<engine::ParticleSystem>();
                // Left to start by themselves, the systems would make corre() true before the
                // shower ran.
                e.playOnAwake = false;
                *p = &e;
            }
            auto& t = parte("Pista")->addComponent<engine::Text>();
            // Transparent from the start, so any opacity seen later comes from the fade.
            t.color.a = 0;
            r.pista = &t;
            regadera = &r;
        });
    }
    // The pool on the computer's object; the usarItem beside it stands for the card slot.
    void cargarPiscina() {
        // The key passed at the end is the card slot's, so usar() writes tarjetaColocadaPC; the
        // pool itself goes by its own kLlave.
        montar(
            [this](Object& o) {
                auto& p = o.addComponent<manejadorPiscina>();
                p.agua = parte("Agua");
                p.puertaA = parte("PuertaA", true, {0, 0, 0.5f});
                p.puertaB = parte("PuertaB", true, {0, 0, -0.5f});
                p.panel = parte("Panel");
                p.Pato = parte("Pato", true, {1, 0.1f, 0});
                p.Pelota = parte("Pelota", true, {-1, 0.1f, 0});
                p.sonidoAgua = clip("sonidoAgua");
                p.sonidoPuertas = clip("sonidoPuertas");
                p.volumen = parte("BajarAlFondo", false);
                piscina = &p;
            },
            "tarjetaColocadaPC");
    }
    bool corre() const { return regadera->efectoAgua->isPlaying() && regadera->vapor->isPlaying(); }
    // The drained pool as one list of labelled checks, so that the live run, the repeated run and
    // the restored visit are held to the same end state. Passing false leaves out the toys and the
    // way down.
    testing::AssertionResult vaciada(bool conJuguetes) {
        Revision r;
        r(cerca(y(piscina->agua), -2), "water down");
        r(cerca(x(piscina->puertaA), 5.8f) && cerca(x(piscina->puertaB), 5.8f), "cover aside");
        r(cerca(z(piscina->puertaA), 2.6f) && cerca(z(piscina->puertaB), -2.6f), "cover apart");
        r(giro(piscina->panel, {0, 0, 153}), "panel tilted");
        r(!conJuguetes || (cerca(y(piscina->Pato), -2.8f) && cerca(y(piscina->Pelota), -2.8f)),
          "toys on the floor");
        r(!conJuguetes || visible(piscina->volumen), "the way down shown");
        return r;
    }
    // Positions only: the panel moves by turning, so it is left to vaciada(). Two snapshots are
    // compared exactly, so the slightest drift counts.
    std::vector<engine::Vec3> posiciones() const {
        std::vector<engine::Vec3> out;
        for (auto* o : {&piscina->agua, &piscina->puertaA, &piscina->puertaB, &piscina->Pato,
                        &piscina->Pelota})
            out.push_back((*o)->localPosition());
        return out;
    }

    engine::Ref<manejadorLavamanos> lavamanos;
    engine::Ref<engine::LiquidSurface> liquido;
    engine::Ref<manejadorRegadera> regadera;
    engine::Ref<fijarNodo> vistaPista;
    engine::Ref<manejadorPiscina> piscina;
};

TEST_F(Agua, TheSinkLeavesTheViewAtTwoShowsTheTapsAtTwoPointTwoAndDrainsByFivePointTwo) {
    cargarLavamanos();
    frames(1);
    EXPECT_FLOAT_EQ(liquido->level(), 0.8f) << "the blocked level from the first frame";
    usar();
    EXPECT_TRUE(visible(lavamanos->llaveTuercas));
    hasta(0.45);
    EXPECT_TRUE(sonidos().empty());
    hasta(0.55);
    EXPECT_EQ(sonidos(), Sonidos{"sWrench"});
    hasta(1.95);
    EXPECT_EQ(regresos, 0);
    hasta(2.05);
    EXPECT_EQ(regresos, 1);
    EXPECT_FALSE(visible(lavamanos->llaveTuercas));
    EXPECT_TRUE(quieto(lavamanos->llaveTuercas)) << "three swings end turned home";
    hasta(2.15);
    EXPECT_FALSE(visible(lavamanos->llaves));
    hasta(2.25);
    EXPECT_TRUE(visible(lavamanos->llaves));
    EXPECT_EQ(sonidos(), (Sonidos{"sWrench", "sVertir"}));
    // 3.7 s is midway between 2.2 s, when the taps show, and 5.2 s, when the water is gone. An
    // even fall from 0.8 would read about 0.4; the wide bounds ask only that it be under way,
    // whatever its easing.
    hasta(3.7);
    EXPECT_GT(liquido->level(), 0.05f);
    EXPECT_LT(liquido->level(), 0.75f);
    hasta(5.15);
    EXPECT_TRUE(visible(lavamanos->aguaAtascada));
    hasta(5.25);
    EXPECT_FALSE(visible(lavamanos->aguaAtascada));
    EXPECT_FLOAT_EQ(lavamanos->nivelAgua, 0);

    volver();
    EXPECT_FALSE(visible(lavamanos->aguaAtascada));
    EXPECT_FALSE(visible(lavamanos->llaveTuercas));
    EXPECT_TRUE(visible(lavamanos->llaves));
    frames(100);
    EXPECT_TRUE(sonidos().empty());
}

TEST_F(Agua, TheShowerRunsAtThreePointSixLeavesAtFivePointSixAndTheClueIsClearAtEightPointSix) {
    cargarRegadera();
    usar();
    EXPECT_EQ(sonidos(), Sonidos{"sColocar"});
    EXPECT_TRUE(visible(regadera->grifo));
    hasta(1.55);
    EXPECT_TRUE(cerca(z(regadera->grifo), 0.1076f));
    hasta(3.55);
    EXPECT_FALSE(corre());
    hasta(3.65);
    EXPECT_TRUE(corre());
    EXPECT_EQ(sonidos(), (Sonidos{"sColocar", "sonido"})) << "the running water";
    // The view is re-aimed when the camera leaves at 5.6 s, not when the water starts at 3.6 s.
    EXPECT_FALSE(vistaPista->actualizaLibreta);
    hasta(5.55);
    EXPECT_EQ(regresos, 0);
    EXPECT_FLOAT_EQ(regadera->pista->color.a, 0);
    hasta(5.65);
    EXPECT_EQ(regresos, 1);
    EXPECT_TRUE(vistaPista->actualizaLibreta);
    EXPECT_EQ(vistaPista->nodo.get(), regadera->nodoNuevo.get());
    // The fade starts at 5.6 s and lasts 3 s, so it is still short of full at 8.55 s and complete
    // at 8.65 s.
    hasta(8.55);
    EXPECT_LT(regadera->pista->color.a, 1);
    hasta(8.65);
    EXPECT_FLOAT_EQ(regadera->pista->color.a, 1);

    // Entering the re-aimed view adds the page.
    click(vistaPista->object());
    EXPECT_TRUE(store().getBool(kPagina, false));
}

TEST_F(Agua, AShowerRunningBeforeRunsAgainAndAimsItsClueViewButDoesNotFadeTheClueIn) {
    store().setBool(kLlave, true);
    cargarRegadera();
    EXPECT_TRUE(corre());
    EXPECT_TRUE(vistaPista->actualizaLibreta);
    EXPECT_EQ(vistaPista->nodo.get(), regadera->nodoNuevo.get());
    // Many frames later the clue is still transparent: a restored shower brings back the water and
    // the aimed view, but neither the fade nor the camera's return.
    frames(600);
    EXPECT_FLOAT_EQ(regadera->pista->color.a, 0);
    EXPECT_EQ(regresos, 0);
    click(vistaPista->object());
    EXPECT_TRUE(store().getBool(kPagina, false));
}

// The running shower shows the handle that was fitted, where it went in and square.
TEST_F(Agua, AShowerRunningBeforeShowsItsHandleFittedAtOnce) {
    store().setBool(kLlave, true);
    cargarRegadera();
    frames(1);
    EXPECT_TRUE(visible(regadera->grifo));
    EXPECT_TRUE(cerca(z(regadera->grifo), 0.1076f));
    EXPECT_TRUE(quieto(regadera->grifo));
    frames(300);
    EXPECT_TRUE(cerca(z(regadera->grifo), 0.1076f)) << "nothing slides it further";
    EXPECT_TRUE(quieto(regadera->grifo)) << "nor turns it";
    // Only sColocar is ruled out, not all sound, because the shower is running again. One copy
    // also gives begin() and end() the same container.
    const Sonidos oidos = sonidos();
    EXPECT_EQ(std::count(oidos.begin(), oidos.end(), "sColocar"), 0) << "no fitting sound";
}

TEST_F(Agua, ThePoolDrainsOpensItsCoverAndShowsTheWayDownAsALaterVisitWould) {
    cargarPiscina();
    // The pool is started by message, since usar() would work the card slot that shares its
    // object.
    contenedor->send("activarPiscina");
    frames(1);
    EXPECT_EQ(sonidos(), Sonidos{"sonidoAgua"});
    hasta(1.95);
    EXPECT_EQ(sonidos(), Sonidos{"sonidoAgua"});
    EXPECT_TRUE(cerca(x(piscina->puertaA), 0));
    hasta(2.05);
    EXPECT_EQ(sonidos(), (Sonidos{"sonidoAgua", "sonidoPuertas"}));
    hasta(4.05);
    EXPECT_TRUE(cerca(y(piscina->Pato), -2.8f)) << "the toys go down with the water";
    EXPECT_FALSE(visible(piscina->volumen));
    hasta(5.05);
    EXPECT_TRUE(vaciada(true));
    EXPECT_FALSE(store().has(manejadorPiscina::kLlave)) << "the computer saves it, not the pool";

    // The start key pressed again: the sounds, and nothing moves.
    const auto antes = posiciones();
    contenedor->send("activarPiscina");
    // From 5.05 s to 10.05 s in steps of a second, about as long as the first run took, so a part
    // that moved again would be caught.
    for (int i = 0; i < 6; ++i) {
        hasta(5.05 + i);
        EXPECT_EQ(posiciones(), antes);
    }
    // The list still holds the first run's two sounds, hence four.
    EXPECT_EQ(sonidos(), (Sonidos{"sonidoAgua", "sonidoPuertas", "sonidoAgua", "sonidoPuertas"}));
    EXPECT_TRUE(vaciada(true));

    // The pool left this key unwritten, so the test plays the computer's part before the next
    // visit.
    store().setBool(manejadorPiscina::kLlave, true);
    volver();
    EXPECT_TRUE(vaciada(true)) << "restored at once";
    frames(100);
    EXPECT_TRUE(sonidos().empty());
}

// Both components sit on one object; using the slot's item saves the slot's key and must leave the
// pool full and silent.
TEST_F(Agua, TheCardSlotBesideThePoolDoesNotDrainIt) {
    cargarPiscina();
    usar();
    EXPECT_TRUE(store().getBool("tarjetaColocadaPC", false));
    frames(400);
    EXPECT_TRUE(cerca(y(piscina->agua), 0));
    EXPECT_TRUE(sonidos().empty());
}

}  // namespace
