// The vault door and the three puzzles of this file that lower its bars: the door as it is
// created from the saved bars, a bar's slide and its key, the way on shown when the fourth
// bar lands; the two test stations, which pass only on an object obtained before the scene
// was created; the launch console's counters and their combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "game/exploration/exploracion_support.h"
#include "game/fixture.h"
#include "game/inventory/escena_inventario.h"
#include "game/locks/botonCodigoLanzamiento.h"
#include "game/locks/manejadorCodigoLanzamiento.h"
#include "game/mechanisms/botonPruebaSeguridad.h"
#include "game/mechanisms/botonPruebaTablet.h"
#include "game/mechanisms/manejadorBobeda.h"
#include "game/mechanisms/manejadorPuertaBobeda.h"

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec3;

// Far from the camera's start, so camaraEn() can tell a camera that has flown here from one that
// never moved.
constexpr Vec3 kNodo{4, 2, -3};  // the door's viewpoint
constexpr Vec3 kInicioCamara{0, 1.6f, 5};

// Puts the door, both stations and the launch console in one scene. All three puzzles point at the
// same door and viewpoint, so a test can see both the bar that one lowers and the bars it must
// leave alone.
class Boveda : public GameFixture {
  protected:
    Boveda() { sonidos = exploracion_test::grabarSonido(rt); }

    // Creates the scene from whatever the store holds. What a test saves before this call is there
    // when the door and the stations are created; what it saves later is not. The camera returns
    // to its start each time.
    void cargar() {
        scene("Ala", [&] {
            auto& cam = make("Camara");
            cam.setPosition(kInicioCamara);
            cam.addComponent<engine::Camera>().isMain = true;
            camara = &cam;
            nodo = &make("Nodo");
            nodo->setPosition(kNodo);

            auto& p = make("Puerta");
            p.addComponent<engine::AudioSource>().clip = exploracion_test::clip("barra");
            puerta = &p.addComponent<manejadorPuertaBobeda>();
            // In index order: the place in barras is also the number in the key, so barras[2] goes
            // with BarraBajada2.
            for (int i = 0; i < 4; ++i)
                puerta->barras.emplace_back(&make("Barra" + std::to_string(i), &p));
            auto& abierta = make("Abierta", &p);
            abierta.setActive(false);
            volumen = &abierta;
            p.addComponent<manejadorBobeda>().volumen = &abierta;

            // The stations copy the references to the door and the viewpoint, so both must exist
            // by now.
            traje = &estacion<botonPruebaSeguridad>("Traje");
            tablet = &estacion<botonPruebaTablet>("Tablet");

            auto& consola = make("Consola");
            lanzamiento = &consola.addComponent<manejadorCodigoLanzamiento>();
            lanzamiento->Bobeda = puerta;
            lanzamiento->nodoSeguridad = nodo;
            lanzamiento->pantallaA = &make("A", &consola).addComponent<engine::TextMesh>();
            lanzamiento->pantallaB = &make("B", &consola).addComponent<engine::TextMesh>();
            lanzamiento->pantallaC = &make("C", &consola).addComponent<engine::TextMesh>();
            // Drops the buttons of the previous scene; otherwise botones[0] would still be one of
            // them.
            botones.clear();
            // One button more than there are counters: index 3 has no counter or screen of its
            // own.
            for (int i = 0; i < 4; ++i) {
                auto& b = make("Boton" + std::to_string(i), &consola);
                // Rest height 1, from which the tests measure how deep a press goes.
                b.setLocalPosition({0, 1, 0});
                b.addComponent<engine::AudioSource>().clip = exploracion_test::clip("tecla");
                auto& t = b.addComponent<botonCodigoLanzamiento>();
                t.indice = i;
                t.manejador = lanzamiento;
                botones.push_back(&b);
            }
        });
        frames(1);
        sonidos->clear();
    }

    // Builds either kind of station with the same parts. The parameter's name is local to this
    // function and has nothing to do with the struct Estacion further down.
    template <class Estacion>
    Estacion& estacion(const std::string& nombre) {
        auto& o = make(nombre);
        o.setLocalPosition({0, 1, 0});
        o.addComponent<engine::AudioSource>().clip = exploracion_test::clip("boton");
        auto& e = o.addComponent<Estacion>();
        e.pantalla = &make("Pantalla", &o).addComponent<engine::TextMesh>();
        // Green from the start: a pass leaves this colour as it is, and a failure turns it red.
        e.pantalla->color = {0, 1, 0, 1};
        e.mAbierto = textoDe("PASSED");
        e.mCerrado = textoDe("FAILED");
        e.Bobeda = puerta;
        e.nodoSeguridad = nodo;
        return e;
    }

    // Writes the keys directly, without the door, as an earlier visit would have left them. Call
    // it before cargar().
    void guardarBarras(const std::vector<int>& bajadas) {
        for (int i : bajadas) store().setBool("BarraBajada" + std::to_string(i), true);
    }
    // Local height of a bar: 0 when it is up, falling to the negative kAbajo when it is down.
    float barra(int i) const { return puerta->barras[i]->localPosition().y; }
    bool bajada(int i) const { return std::abs(barra(i) - manejadorPuertaBobeda::kAbajo) < 1e-4f; }
    bool guardada(int i) { return store().getBool("BarraBajada" + std::to_string(i), false); }
    // Counts sounds started through an object's own source, not one-shots.
    int veces(const std::string& clip) const {
        return exploracion_test::reproducciones(*sonidos, clip, engine::AudioEvent::Kind::Play);
    }
    bool camaraEn(Vec3 p) const { return glm::length(camara->position() - p) < 1e-3f; }
    // Clicks with no wait in between, so repeated presses arrive while the button is still moving.
    void pulsar(int boton, int veces = 1) {
        for (int i = 0; i < veces; ++i) click(*botones[boton]);
    }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    Ref<Object> camara, nodo, volumen;
    Ref<manejadorPuertaBobeda> puerta;
    Ref<botonPruebaSeguridad> traje;
    Ref<botonPruebaTablet> tablet;
    Ref<manejadorCodigoLanzamiento> lanzamiento;
    std::vector<Ref<Object>> botones;
};

TEST_F(Boveda, TheDoorIsCreatedWithTheSavedBarsDownAndOpensOnlyOnAllFour) {
    struct Caso {
        std::vector<int> guardadas;
        bool abierta;
    };
    // No bar, three, one and all four: only the last may show the way on.
    const Caso casos[] = {{{}, false}, {{0, 1, 3}, false}, {{2}, false}, {{0, 1, 2, 3}, true}};
    for (const Caso& c : casos) {
        // Each case starts from an empty store, or the bars of the previous one would still count
        // as lowered.
        store().deleteAll();
        guardarBarras(c.guardadas);
        cargar();
        for (int i = 0; i < 4; ++i) {
            const bool esperada =
                std::find(c.guardadas.begin(), c.guardadas.end(), i) != c.guardadas.end();
            EXPECT_EQ(bajada(i), esperada) << "bar " << i << " of " << c.guardadas.size();
            // A bar that was not saved must stand exactly at the top; not being fully down is not
            // enough.
            if (!esperada) {
                EXPECT_FLOAT_EQ(barra(i), 0);
            }
        }
        EXPECT_EQ(volumen->activeSelf(), c.abierta) << c.guardadas.size() << " bars saved";
        EXPECT_EQ(veces("barra"), 0) << "a restored bar makes no sound";
    }
}

TEST_F(Boveda, ABarIsSavedAtOnceAndSlidesDownAfterASecondWithItsSound) {
    cargar();
    // Timeline from this call: the key at once, sound and slide at 1 s, the bar at rest at 3 s.
    // The checks below fall at 0.95, 1.05, 2.55 and 3.05 s.
    puerta->animarBarrar(2);
    EXPECT_TRUE(guardada(2));
    wait(0.95);
    EXPECT_FLOAT_EQ(barra(2), 0);
    EXPECT_EQ(veces("barra"), 0);
    wait(0.1);
    EXPECT_EQ(veces("barra"), 1);
    EXPECT_LT(barra(2), 0);
    wait(1.5);
    EXPECT_GT(barra(2), manejadorPuertaBobeda::kAbajo) << "two seconds of slide";
    wait(0.5);
    EXPECT_TRUE(bajada(2));
    for (int i : {0, 1, 3}) EXPECT_FLOAT_EQ(barra(i), 0);

    // Lowered again: the bar stays down, the sound plays again a second later.
    puerta->animarBarrar(2);
    wait(1.05);
    EXPECT_EQ(veces("barra"), 2);
    EXPECT_TRUE(bajada(2));
    EXPECT_TRUE(guardada(2));
}

TEST_F(Boveda, ABarOutsideZeroToThreeOnlyWritesADeveloperLine) {
    cargar();
    // The nearest index on each side of the valid range.
    for (int indice : {-1, 4}) {
        puerta->animarBarrar(indice);
        // Longer than the 3 s a real bar needs, so a late slide or sound would have shown by now.
        wait(3.5);
        EXPECT_FALSE(store().has("BarraBajada" + std::to_string(indice)));
        const auto& l = rt.log().lines();
        EXPECT_NE(std::find(l.begin(), l.end(), "animarBarrar: no bar " + std::to_string(indice)),
                  l.end());
    }
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(barra(i), 0);
    EXPECT_EQ(veces("barra"), 0);
}

TEST_F(Boveda, TheFourthBarShowsTheWayOnAtOnceDuringPlay) {
    // Three bars are already down, so the call below lowers the last one.
    guardarBarras({0, 1, 3});
    cargar();
    EXPECT_FALSE(volumen->activeSelf());
    // Nothing is waited for after this call: the way on appears while the bar itself has not yet
    // begun to slide.
    puerta->animarBarrar(2);
    EXPECT_TRUE(volumen->activeSelf()) << "shown as the key is saved, not at the next visit";
}

// Both stations: the flag they test is read at creation only.
struct Estacion {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* nombre;
    // The saved flag that says the object was obtained.
    const char* llave;
    // The bar this station lowers. It also tells boton() which of the two stations to use.
    int barra;
};
class Estaciones : public Boveda, public ::testing::WithParamInterface<Estacion> {
  protected:
    // Looks the station up in the current scene, so it must be called again after each cargar().
    // Bar 1 means the suit, anything else the tablet.
    botonPrueba& boton() {
        return GetParam().barra == 1 ? static_cast<botonPrueba&>(*traje)
                                     : static_cast<botonPrueba&>(*tablet);
    }
};

TEST_P(Estaciones, FailInRedUntilTheObjectIsObtainedAndTheSceneCreatedAgain) {
    const Estacion e = GetParam();
    cargar();
    botonPrueba& b = boton();
    click(b.object());
    EXPECT_EQ(veces("boton"), 1);
    wait(0.2);
    EXPECT_NEAR(b.object().localPosition().y, 1 - botonPrueba::kHundir, 1e-4f) << "pressed";
    wait(0.5);
    EXPECT_NEAR(b.object().localPosition().y, 1, 1e-4f) << "back up";
    // 2 s after the click: the colour has finished changing while the message is still being
    // written.
    wait(1.3);
    EXPECT_EQ(b.pantalla->color, (engine::Color{1, 0, 0, 1})) << "turned red over 1 s";
    EXPECT_LT(b.pantalla->text.size(), b.mensajeCerrado.size()) << "still typing";
    // 5.5 s after the click, past the 5 s that the whole message takes.
    wait(3.5);
    EXPECT_EQ(b.pantalla->text, b.mensajeCerrado);
    EXPECT_FALSE(guardada(e.barra));
    EXPECT_TRUE(camaraEn(kInicioCamara));

    // Obtained now, in this scene: the station still fails.
    store().setBool(e.llave, true);
    click(b.object());
    // Enough for a complete second run, so a pass would have lowered the bar by now.
    wait(6);
    EXPECT_EQ(b.pantalla->text, b.mensajeCerrado);
    EXPECT_FALSE(guardada(e.barra));

    // The scene created again: it passes, and only once the text is typed.
    cargar();
    // Fetched anew, because b belongs to the scene before.
    botonPrueba& otra = boton();
    click(otra.object());
    // The text is complete at 5 s. This check comes 0.1 s before that and the next one 0.1 s
    // after, so the bar's key is seen to wait for the typing.
    wait(4.9);
    EXPECT_FALSE(guardada(e.barra));
    EXPECT_EQ(otra.pantalla->color, (engine::Color{0, 1, 0, 1}));
    wait(0.2);
    EXPECT_EQ(otra.pantalla->text, otra.mensajeAbierto);
    EXPECT_TRUE(guardada(e.barra));
    EXPECT_FALSE(camaraEn(kNodo)) << "the flight takes a second";
    wait(1);
    EXPECT_TRUE(camaraEn(kNodo));
    // 8.1 s after the click: the bar was released at 5 s and needs 1 s of delay and 2 s of slide.
    wait(2);
    EXPECT_TRUE(bajada(e.barra));
    for (int i = 0; i < 4; ++i) {
        if (i != e.barra) {
            EXPECT_FLOAT_EQ(barra(i), 0);
        }
    }
}

// A station whose bar is down passed before: created again, its screen shows the pass text at
// once, silent, with nothing typed, flown or lowered again; the other station's stays blank.
TEST_P(Estaciones, ABarDownBringsBackThePassTextAtOnce) {
    const Estacion e = GetParam();
    // The flag is saved along with the bar, as after a real pass. The other station has neither.
    store().setBool(e.llave, true);
    guardarBarras({e.barra});
    cargar();
    botonPrueba& b = boton();
    botonPrueba& otra =
        e.barra == 1 ? static_cast<botonPrueba&>(*tablet) : static_cast<botonPrueba&>(*traje);
    EXPECT_EQ(b.pantalla->text, b.mensajeAbierto);
    EXPECT_EQ(b.pantalla->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_TRUE(otra.pantalla->text.empty()) << "its bar is up";
    // Longer than the 3 s of a bar's delay and slide, so a second lowering would be heard.
    wait(4);
    EXPECT_EQ(veces("boton"), 0);
    EXPECT_EQ(veces("barra"), 0) << "not lowered again";
    EXPECT_TRUE(camaraEn(kInicioCamara));
    EXPECT_TRUE(bajada(e.barra));
    EXPECT_EQ(b.pantalla->text, b.mensajeAbierto);
}

// The bar numbers must agree with boton(), where 1 picks the suit. Bar 0 is left to the launch
// console.
INSTANTIATE_TEST_SUITE_P(Boveda, Estaciones,
                         ::testing::Values(Estacion{"suit", "trajeObtenido", 1},
                                           Estacion{"tablet", "tabletTomada", 2}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(Boveda, TheLaunchCombinationLowersBarZeroAndTenPressesComeBackToIt) {
    cargar();
    // The combination is 4, 7, 2, and each press adds one to its counter. After the first two the
    // third still stands at 0, so nothing happens yet.
    pulsar(0, 4);
    pulsar(1, 7);
    EXPECT_FALSE(guardada(0));
    pulsar(2, 2);
    EXPECT_EQ(lanzamiento->pantallaA->text, "4");
    EXPECT_EQ(lanzamiento->pantallaB->text, "7");
    EXPECT_EQ(lanzamiento->pantallaC->text, "2");
    EXPECT_TRUE(guardada(0));
    wait(1);
    EXPECT_TRUE(camaraEn(kNodo));
    // 3.1 s after the last press, when the bar has had its full 3 s.
    wait(2.1);
    EXPECT_TRUE(bajada(0));

    // Away from it and back through 9 and 0: the tenth press lands on it again.
    store().deleteAll();
    camara->setPosition(kInicioCamara);
    // From 7 the counter goes 8, 9, 0 on the first three presses, then 1 to 7 on the next seven.
    // Only the tenth completes the combination again; the other two counters never left it.
    for (int i = 1; i <= 10; ++i) {
        pulsar(1);
        EXPECT_EQ(guardada(0), i == 10) << "press " << i;
    }
    EXPECT_EQ(lanzamiento->pantallaB->text, "7");
    // The counter itself wraps after 9; without that it would stand at 17.
    EXPECT_EQ(lanzamiento->codigoB, 7);
    wait(1);
    EXPECT_TRUE(camaraEn(kNodo));
}

TEST_F(Boveda, ALaunchButtonOfAnotherIndexSoundsAndMovesButCountsNothing) {
    cargar();
    pulsar(3);
    EXPECT_EQ(veces("tecla"), 1);
    wait(0.2);
    // Pressed 0.07 below its rest height of 1 after 0.2 s, and back up by 0.7 s.
    EXPECT_NEAR(botones[3]->localPosition().y, 1 - 0.07f, 1e-4f);
    wait(0.5);
    EXPECT_NEAR(botones[3]->localPosition().y, 1, 1e-4f);
    // The counters run from 0 to 9, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(lanzamiento->codigoA + lanzamiento->codigoB + lanzamiento->codigoC, 0);
    // A screen stays blank until its counter is first pressed; it does not start by showing 0.
    EXPECT_TRUE(lanzamiento->pantallaA->text.empty());
    // A press during the movement is a press: never blocked.
    pulsar(0);
    pulsar(0);
    // Both clicks came without a wait between them, and both were counted.
    EXPECT_EQ(lanzamiento->codigoA, 2);
}

}  // namespace
