// View nodes: entering glides the camera to the viewpoint and shows the back button; one back
// press (or Q) leaves exactly one level of nested nodes and tells the puzzle it was left.
#include "game/exploration/fijarNodo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "exploracion_support.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/exploration/navegacion.h"

namespace {

using engine::Vec3;
using exploracion_test::OyenteExploracion;
using Mensajes = std::vector<std::string>;

// A hall with the player rig, the back button and its picture, a desk node ("Escritorio")
// and, inside the desk's view, a drawer node ("Cajon") that is its secondary node.
class Nodos : public GameFixture {
  protected:
    // Builds a fresh scene on every call and refills the raw pointers below, so pointers taken
    // before a second call must not be used after it. `extra` runs while the scene is still being
    // built, once the nodes exist, and lets a test add its own objects.
    void construir(const std::function<void()>& extra = {}) {
        scene("Casa_Entrada", [&] {
            engine::Object& rig = make("Personaje");
            nav = &rig.addComponent<navegacion>();
            camara = &make("Camara", &rig);
            camara->addComponent<engine::Camera>().isMain = true;

            engine::Object& boton = make("BotonRegresar");
            regreso = &boton.addComponent<manejadorRegresar>();
            imagenBoton = &boton.addComponent<engine::Image>();
            // The button starts unclickable and its picture invisible. Entering a node has to turn
            // both on, so the tests can see the change.
            imagenBoton->raycastTarget = false;
            engine::Object& flecha = make("Flecha", &boton);
            flecha.setTag("spriteRegresar");
            sprite = &flecha.addComponent<engine::Image>();
            sprite->setAlpha(0);

            escritorio = &nodo("Escritorio", {0, 1, -2});
            cajon = &nodo("Cajon", {0, 0.6f, -1.5f});
            cajon->esSecundario = true;
            // The drawer needs both links: the parent node, which gets control back, and the
            // parent's viewpoint, to which the camera returns.
            cajon->objetoPadre.reset(escritorio);
            cajon->nodoPadre = escritorio->nodo;
            if (extra) extra();
        });
    }
    // A node with its volume, a listener for its messages and its viewpoint "Vista<name>".
    fijarNodo& nodo(const std::string& nombre, Vec3 vista) {
        engine::Object& o = make(nombre);
        o.addComponent<engine::BoxCollider>();
        o.addComponent<OyenteExploracion>();
        auto& n = o.addComponent<fijarNodo>();
        // The viewpoint is a separate object with no parent, so `vista` is a world position and
        // can be compared directly with the camera's.
        engine::Object& v = make("Vista" + nombre);
        v.setPosition(vista);
        n.nodo.reset(&v);
        return n;
    }
    // Dereferences without a check, as does `volumenActivo`, so both work only on nodes made by
    // `nodo`, which adds the listener and the collider.
    static OyenteExploracion& oyente(fijarNodo& n) {
        return *n.object().getComponent<OyenteExploracion>();
    }
    static bool volumenActivo(fijarNodo& n) {
        return n.object().getComponent<engine::BoxCollider>()->enabled();
    }
    int lineas(const std::string& linea) {
        const auto& l = rt.log().lines();
        return static_cast<int>(std::count(l.begin(), l.end(), linea));
    }
    // Presses the back button or Q once.
    void atras(bool conQ) {
        if (conQ)
            key("Q");
        else
            regreso->regresar();
    }
    // A canvas with a picture over the whole screen, under the pointer.
    void pantallaConBoton() {
        engine::Object& lienzo = make("Lienzo");
        lienzo.addComponent<engine::Canvas>();
        engine::Object& tapa = make("Tapa", &lienzo);
        auto& r = tapa.addComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero `sizeDelta` stretch the picture to the size of
        // its canvas, whatever the resolution.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        tapa.addComponent<engine::Image>();
    }

    navegacion* nav = nullptr;
    engine::Object* camara = nullptr;
    manejadorRegresar* regreso = nullptr;
    engine::Image* imagenBoton = nullptr;
    engine::Image* sprite = nullptr;
    fijarNodo* escritorio = nullptr;
    fijarNodo* cajon = nullptr;
};

TEST_F(Nodos, ClickingANodeEntersItAndShowsTheBackButton) {
    construir();
    click(escritorio->object());

    EXPECT_TRUE(escritorio->nodoActivo);
    EXPECT_FALSE(volumenActivo(*escritorio));
    EXPECT_EQ(lineas("Tocaste un volumen visitable"), 1);
    // The rig's target is the viewpoint object, not the node that was clicked.
    EXPECT_EQ(nav->destino.get(), escritorio->nodo.get());
    EXPECT_TRUE(nav->animando && nav->viajando);
    EXPECT_TRUE(imagenBoton->raycastTarget);
    wait(0.5);
    EXPECT_GT(sprite->alpha(), 0.1f);
    EXPECT_LT(sprite->alpha(), 1.0f) << "the picture fades in over 1 s";
    wait(0.55);
    EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
    // The camera glides over many frames, so its position is compared only after it has had time
    // to settle.
    frames(200);
    EXPECT_VEC3_NEAR(camara->position(), escritorio->nodo->position(), 1e-5f);
}

TEST_F(Nodos, EnteringTellsTheHintsAndTheNotebookWhenAsked) {
    struct Case {
        bool ayuda, libreta;
        Mensajes esperados;
    } cases[] = {
        {false, false, {"mostrarHotspots"}},
        {true, false, {"mostrarHotspots", "ActualizarAyuda"}},
        {false, true, {"mostrarHotspots", "ActualizarLibreta"}},
        {true, true, {"mostrarHotspots", "ActualizarAyuda", "ActualizarLibreta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ayuda << c.libreta);
        // A new scene for each case gives the listener an empty record.
        construir();
        escritorio->actualizaAyuda = c.ayuda;
        escritorio->actualizaLibreta = c.libreta;
        click(escritorio->object());
        click(escritorio->object());  // already active: nothing more
        // Comparing the whole list checks the order as well as the content: the hotspots come
        // first in every case, then the hints, then the notebook. It also shows that the second
        // click sent nothing.
        EXPECT_EQ(oyente(*escritorio).oidos, c.esperados);
    }
}

TEST_F(Nodos, AClickThatLandsOnTheUiDoesNotEnter) {
    construir([&] { pantallaConBoton(); });
    rt.service<engine::Input>().setPointer({640, 360});
    click(escritorio->object());
    // Calling the method directly is refused as well, so the pointer check applies to the node's
    // own entry and not just to clicks.
    escritorio->fijarvista();
    EXPECT_FALSE(escritorio->nodoActivo);
    EXPECT_TRUE(volumenActivo(*escritorio));
    EXPECT_TRUE(oyente(*escritorio).oidos.empty());
    EXPECT_EQ(lineas("Tocaste un volumen visitable"), 0);
    EXPECT_FALSE(nav->animando);

    // The same node off the UI enters.
    rt.service<engine::Input>().setPointer({-10, -10});
    // The pointer is now at (-10, -10), outside the screen, where the stretched picture cannot lie
    // under it.
    click(escritorio->object());
    EXPECT_TRUE(escritorio->nodoActivo);
}

TEST_F(Nodos, LeavingAPrimaryNodeReturnsTheCameraAndTellsThePuzzle) {
    struct Case {
        const char* que;
        bool esPuzzle, conManejador;
        int alNodo, alPuzzle;  // "salirPuzzle" heard by the node's object and the puzzle's
    } cases[] = {
        {"no puzzle", false, true, 0, 0},
        {"puzzle without its object", true, false, 1, 0},
        {"puzzle", true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.que);
        OyenteExploracion* puzzle = nullptr;
        construir([&] { puzzle = &make("Libros").addComponent<OyenteExploracion>(); });
        escritorio->esPuzzle = c.esPuzzle;
        // With `manejador` unset the node's own object still hears "salirPuzzle". With it set,
        // both objects hear it, but only if `esPuzzle` is on.
        if (c.conManejador) escritorio->manejador.reset(&puzzle->object());
        click(escritorio->object());
        frames(200);

        regreso->regresar();
        EXPECT_FALSE(escritorio->nodoActivo);
        EXPECT_TRUE(volumenActivo(*escritorio));
        EXPECT_FALSE(imagenBoton->raycastTarget);
        // `animando` with `viajando` off means the camera is moving back to its place; on the way
        // to a viewpoint both are on.
        EXPECT_TRUE(nav->animando);
        EXPECT_FALSE(nav->viajando);
        EXPECT_EQ(oyente(*escritorio).veces("salirPuzzle"), c.alNodo);
        EXPECT_EQ(puzzle->veces("salirPuzzle"), c.alPuzzle);
        wait(1.05);
        EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
        frames(200);
        // `construir` gives the camera no offset from the rig, so its resting local position is
        // zero. The glide back counts as finished within `kLlegada` of it, hence no exact
        // comparison.
        EXPECT_LT(glm::length(camara->localPosition()), navegacion::kLlegada);

        // A second press finds no active node.
        regreso->regresar();
        EXPECT_EQ(oyente(*escritorio).veces("salirPuzzle"), c.alNodo);
    }
}

TEST_F(Nodos, OneBackPressLeavesExactlyOneLevel) {
    for (bool conQ : {false, true}) {
        SCOPED_TRACE(conQ ? "Q key" : "back button");
        construir();
        click(escritorio->object());
        frames(200);
        // The resting place recorded on entering the desk. Entering the drawer must not record it
        // again, or the last exit would bring the camera back to the desk's view instead of the
        // rig.
        const Vec3 reposo = nav->origenPosCamara;
        click(cajon->object());

        // The drawer has control; the desk is suspended behind it.
        EXPECT_TRUE(cajon->nodoActivo);
        EXPECT_FALSE(escritorio->nodoActivo);
        // The desk is disabled while the drawer has control, so it does not hear the back button.
        // Its volume stays off too, because the player is still inside its view.
        EXPECT_FALSE(escritorio->enabled());
        EXPECT_FALSE(volumenActivo(*escritorio));
        EXPECT_FALSE(volumenActivo(*cajon));
        EXPECT_EQ(oyente(*escritorio).veces("ocultarHotspots"), 1);
        EXPECT_EQ(nav->destino.get(), cajon->nodo.get());
        EXPECT_EQ(nav->origenPosCamara, reposo);
        frames(200);

        // This press gives control back to the desk, which must not react to that same press.
        // Otherwise one press would leave two levels.
        atras(conQ);
        EXPECT_FALSE(cajon->nodoActivo);
        EXPECT_TRUE(volumenActivo(*cajon));
        EXPECT_TRUE(escritorio->nodoActivo) << "control is back with the desk";
        EXPECT_TRUE(escritorio->enabled());
        // The desk is entered again, so its volume must stay off even though the component is
        // enabled.
        EXPECT_FALSE(volumenActivo(*escritorio));
        EXPECT_TRUE(nav->viajando);
        EXPECT_EQ(nav->destino.get(), escritorio->nodo.get());
        EXPECT_TRUE(imagenBoton->raycastTarget) << "the back button stays";
        // Longer than the 1 s fade, so a fade-out wrongly started by the first press would have
        // shown in the alpha.
        wait(1.05);
        EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
        frames(200);
        EXPECT_VEC3_NEAR(camara->position(), escritorio->nodo->position(), 1e-5f);

        atras(conQ);
        EXPECT_FALSE(escritorio->nodoActivo);
        EXPECT_TRUE(volumenActivo(*escritorio));
        EXPECT_FALSE(imagenBoton->raycastTarget);
        EXPECT_FALSE(nav->viajando);
    }
}

TEST_F(Nodos, LeavingASecondaryPuzzleNodeSendsNoSalirPuzzle) {
    OyenteExploracion* puzzle = nullptr;
    construir([&] { puzzle = &make("Caja").addComponent<OyenteExploracion>(); });
    cajon->esPuzzle = true;
    cajon->manejador.reset(&puzzle->object());
    click(escritorio->object());
    click(cajon->object());
    // One press leaves just the drawer. Unlike a primary node, it tells neither its own object nor
    // its `manejador`, even with `esPuzzle` set.
    regreso->regresar();
    EXPECT_FALSE(cajon->nodoActivo);
    EXPECT_EQ(oyente(*cajon).veces("salirPuzzle"), 0);
    EXPECT_EQ(oyente(*escritorio).veces("salirPuzzle"), 0);
    EXPECT_EQ(puzzle->veces("salirPuzzle"), 0);
}

TEST_F(Nodos, ControlsShowAfterOneSecondAndNeverWhenLeftBefore) {
    struct Case {
        const char* que;
        bool secundario;
        double salirA;  // seconds after entering; < 0: stays
        bool vistosA0_9, vistosA2;
    } cases[] = {
        {"stays", false, -1, false, true},
        {"left within 1 s", false, 0.5, false, false},
        {"left after they showed", false, 1.5, false, false},
        {"secondary, stays", true, -1, false, true},
        {"secondary, left within 1 s", true, 0.5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.que);
        engine::Object* panel = nullptr;
        construir([&] {
            panel = &make("Flechas");
            panel->setActive(false);
        });
        fijarNodo& n = c.secundario ? *cajon : *escritorio;
        n.tieneControles = true;
        n.controles.reset(panel);
        // The drawer is reached through the desk, so the desk has to be entered first.
        if (c.secundario) click(escritorio->object());
        click(n.object());

        double t = 0;
        // Turns moments counted from entry into waits: going from 0.9 to 1.5 waits 0.6 s.
        auto hasta = [&](double s) {
            wait(s - t);
            t = s;
        };
        bool visto09 = false, visto2 = false;
        // A value of `salirA` must appear in this list, or the press is never made. The comparison
        // of doubles is exact because both sides come from the same literals.
        for (double paso : {0.5, 0.9, 1.5, 2.0}) {
            hasta(paso);
            // Sampled before the 1 s delay is over, so the panel must still be hidden in every
            // case.
            if (paso == 0.9) visto09 = panel->activeSelf();
            if (paso == c.salirA) regreso->regresar();
        }
        visto2 = panel->activeSelf();
        EXPECT_EQ(visto09, c.vistosA0_9);
        EXPECT_EQ(visto2, c.vistosA2);
        // A delayed show left pending by a node that was already left would appear during this
        // extra time.
        wait(2);
        EXPECT_EQ(panel->activeSelf(), c.vistosA2) << "nothing shows up later";
    }
}

TEST_F(Nodos, TwoPrimaryNodesEnteredTogetherBothLeaveOnOnePress) {
    fijarNodo* estante = nullptr;
    construir([&] { estante = &nodo("Estante", {2, 1, 0}); });
    escritorio->esPuzzle = true;
    estante->esPuzzle = true;
    const engine::Quat reposo = camara->rotation();
    click(escritorio->object());
    frames(10);
    // Neither node is secondary, so entering the second does not suspend the first: both stay
    // active, and the camera simply takes the newer target.
    click(estante->object());
    EXPECT_TRUE(escritorio->nodoActivo && estante->nodoActivo);
    EXPECT_EQ(nav->destino.get(), estante->nodo.get());
    EXPECT_EQ(nav->origenRotCamara, reposo) << "no new capture on the way";

    // Both nodes are still listening, so a single press reaches the two of them and each reports
    // its own "salirPuzzle".
    regreso->regresar();
    EXPECT_FALSE(escritorio->nodoActivo);
    EXPECT_FALSE(estante->nodoActivo);
    EXPECT_TRUE(volumenActivo(*escritorio) && volumenActivo(*estante));
    EXPECT_EQ(oyente(*escritorio).veces("salirPuzzle"), 1);
    EXPECT_EQ(oyente(*estante).veces("salirPuzzle"), 1);
    EXPECT_FALSE(nav->viajando);
}

// A locked room takes the back button away; the Q key must not let the player out either.
TEST_F(Nodos, QLeavesOnlyWhileTheBackButtonIsThere) {
    construir();
    click(escritorio->object());
    wait(1.5);
    regreso->object().setActive(false);
    key("Q");
    EXPECT_TRUE(escritorio->nodoActivo);
    // Only the button changes between the two key presses, so its being active is what decides
    // whether Q works.
    regreso->object().setActive(true);
    key("Q");
    EXPECT_FALSE(escritorio->nodoActivo);
}

TEST_F(Nodos, ABackPressWithNoNodeEnteredOnlyWritesTheLogLine) {
    construir();
    regreso->regresar();
    key("Q");
    // Two attempts but one line: just one of the two ways of going back writes it when no node is
    // entered.
    EXPECT_EQ(lineas("Intentando Salir"), 1);
    EXPECT_FALSE(escritorio->nodoActivo || cajon->nodoActivo);
    EXPECT_FALSE(nav->animando);
    EXPECT_TRUE(oyente(*escritorio).oidos.empty());
    EXPECT_TRUE(oyente(*cajon).oidos.empty());
}

TEST_F(Nodos, NodesWithoutTheSharedObjectsStillEnterAndLeave) {
    fijarNodo* suelto = nullptr;
    fijarNodo* huerfano = nullptr;
    scene("Vacia", [&] {
        suelto = &make("Suelto").addComponent<fijarNodo>();
        huerfano = &make("Huerfano").addComponent<fijarNodo>();
        // A secondary node with no parent, controls with no panel and a puzzle with no
        // `manejador`: these optional links are all left empty at once.
        huerfano->esSecundario = true;
        huerfano->tieneControles = true;  // and no panel
        huerfano->esPuzzle = true;
    });
    EXPECT_FALSE(suelto->navegador);
    EXPECT_FALSE(suelto->colisionador);
    click(suelto->object());
    EXPECT_TRUE(suelto->nodoActivo);
    wait(1.5);
    // Q works here although the scene has no back button at all. An absent button does not block
    // the key; one that is switched off does, as the test above shows.
    key("Q");
    EXPECT_FALSE(suelto->nodoActivo);
    click(huerfano->object());
    // Goes past the 1 s after which controls show, so the delayed step also runs with no panel to
    // activate.
    wait(1.5);
    EXPECT_TRUE(huerfano->nodoActivo);
    huerfano->salir();
    EXPECT_FALSE(huerfano->nodoActivo);
}

TEST_F(Nodos, NodesOfAnUnloadedSceneNoLongerHearTheBackButton) {
    construir();
    // The event is static and shared by all scenes, so a node that stayed subscribed after its
    // scene was unloaded would still be called. The two listeners are the desk and the drawer.
    EXPECT_EQ(manejadorRegresar::QuieroRegresar.cantidad(), 2u);
    click(escritorio->object());
    click(cajon->object());
    EXPECT_EQ(manejadorRegresar::QuieroRegresar.cantidad(), 1u) << "the desk is suspended";
    // At this point the drawer is subscribed and the desk is suspended. Unloading has to remove
    // the former and must not bring back the latter.
    scene("EMENU", [] {});
    EXPECT_EQ(manejadorRegresar::QuieroRegresar.cantidad(), 0u);
}

}  // namespace
