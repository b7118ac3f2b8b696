// The toy race track, the duct's toy-car scene and the speed control: the lid's refusal, the
// battery's run to the sign at its moments, the scene that leaves by itself, and the game's
// animation speed put back when the control goes.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/tween/path_animation.h"
#include "game/containers/escena_mecanismos.h"
#include "game/core/screenshotMaker.h"
#include "game/dexterity/controlVelocidad.h"
#include "game/dexterity/manejadorCarroJuguete.h"
#include "game/dexterity/manejadorPistaAutos.h"
#include "game/messages/Mensaje.h"
#include "game/messages/actualizarLibreta.h"

namespace {

using engine::Object;
using engine::Vec3;

// The notebook page has its own key, apart from the puzzle's kLlave, so a test can tell when the
// puzzle counts as solved from when the page is noted.
constexpr const char* kPagina = "rotuloPistaAnotado";

// Fixture for the race track. The puzzle is built by cargarPista and not in a set-up step, so a
// test can write to the store first and see what the track makes of it at creation.
class PistaAutos : public EscenaMecanismos {
  protected:
    void cargarPista() {
        montar([this](Object& o) {
            // The page component sits on the same object as the track and writes kPagina when the
            // run gets that far, which makes the announcement visible in the store.
            o.addComponent<actualizarLibreta>().llaveSalvado = kPagina;
            auto& p = o.addComponent<manejadorPistaAutos>();
            p.tapadera = parte("Tapadera");
            // The battery starts hidden at height 0.3 and its destination lies at 0.05, so its
            // drop can be followed on y alone.
            p.bateria = parte("Bateria", false, {0, 0.3f, 0});
            p.destinoBateria = parte("Compartimiento", true, {0, 0.05f, 0});
            auto& carro = make("Carrito");
            carro.setPosition({1, 0, 0});
            camino = &carro.addComponent<engine::PathAnimation>();
            camino->points = {{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}};
            camino->duration = 2;
            // An endless loop of 2 s laps. The car drives for 5.5 s in the full run, so a path
            // with a single lap would end by itself and hide whether the track pauses it.
            camino->loops = -1;
            p.carrito = &carro;
            // A root object: its local position is the world point the car is whisked to.
            p.poster = &make("Rotulo");
            p.poster->setLocalPosition({0, 0.1f, -2});
            p.regresar = botonAtras();
            p.sColocar = clip("sColocar");
            p.sElectrico = clip("sElectrico");
            p.llaveSalvado = kLlave;
            pista = &p;
        });
    }
    engine::Ref<manejadorPistaAutos> pista;
    engine::Ref<engine::PathAnimation> camino;
};

TEST_F(PistaAutos, WithoutTheBatteryTheLidPopsOnceUntilItHasClosed) {
    cargarPista();
    const auto tapa = pista->tapadera;
    tocar();
    // hasta takes a moment on the test's clock and not a duration, so the calls below go 1, 2.15,
    // 2.25 and 3.25, and clicks in between do not restart it.
    hasta(1);
    EXPECT_TRUE(giro(tapa, {-120, 0, 0})) << "popped open";
    tocar();  // within the 2.2 s: nothing more
    hasta(2.15);
    // The lid's cycle lasts 2.2 s, and the two looks at 2.15 and 2.25 s lie on either side of its
    // end. The flag must fall there, since it is what turns further clicks away.
    EXPECT_TRUE(pista->animando);
    hasta(2.25);
    EXPECT_TRUE(quieto(tapa)) << "shut again";
    EXPECT_FALSE(pista->animando);
    // A cycle started by the click at 1 s would run until 3.2 s, so a tween still alive at this
    // point would give it away.
    EXPECT_FALSE(engine::tween::isTweening(*tapa)) << "the second click started nothing";
    tocar();
    // The third click came at 2.25 s, so this is one second into a new cycle, the same point at
    // which the first one was seen open.
    hasta(3.25);
    EXPECT_TRUE(giro(tapa, {-120, 0, 0})) << "another once it has closed";
    EXPECT_TRUE(sonidos().empty());
    EXPECT_FALSE(store().has(kLlave));
}

TEST_F(PistaAutos, TheBatteryDropsInTheCarDrivesFromThreePointTwoAndTheSignRisesAtNinePointTwo) {
    cargarPista();
    usar();
    // The puzzle is solved and stored as soon as the battery is used, not at the end of the run,
    // so leaving during the animation does not lose it.
    EXPECT_TRUE(pista->resuelto);
    EXPECT_TRUE(store().getBool(kLlave, false));
    frames(1);
    EXPECT_TRUE(visible(pista->bateria)) << "from the first frame of the lid's opening";
    EXPECT_EQ(sonidos(), Sonidos{"sColocar"});
    hasta(0.95);
    // Just before the 1 s mark the battery is visible but still at its starting height: it waits
    // for the lid to open before it drops.
    EXPECT_TRUE(cerca(y(pista->bateria), 0.3f));
    hasta(2.05);
    EXPECT_TRUE(cerca(y(pista->bateria), 0.05f)) << "dropped in between 1 and 2 s";
    EXPECT_TRUE(giro(pista->tapadera, {-120, 0, 0}));
    // The lid is still closing and the car has to wait for it. The path starts together with the
    // electric sound once the lid is shut.
    hasta(3.15);
    EXPECT_FALSE(camino->playing());
    EXPECT_FALSE(quieto(pista->tapadera));
    hasta(3.25);
    EXPECT_TRUE(quieto(pista->tapadera)) << "the lid closed from 2.2 to 3.2 s";
    EXPECT_TRUE(camino->playing());
    EXPECT_EQ(sonidos(), (Sonidos{"sColocar", "sElectrico"}));
    // The last look before 8.7 s, when three things happen together: the page is noted, the view
    // goes back and the path pauses.
    hasta(8.65);
    EXPECT_TRUE(camino->playing());
    EXPECT_FALSE(store().has(kPagina));
    EXPECT_EQ(regresos, 0);
    hasta(8.75);
    EXPECT_TRUE(store().getBool(kPagina, false)) << "the notebook gains its page";
    EXPECT_EQ(regresos, 1);
    // The endless path has to let go of the car here, or it would keep driving it while the car is
    // taken to the sign in the next half second.
    EXPECT_TRUE(camino->paused());
    EXPECT_TRUE(visible(pista->carrito));
    hasta(9.15);
    EXPECT_TRUE(cerca(y(pista->poster), 0.1f));
    hasta(9.25);
    EXPECT_FALSE(visible(pista->carrito)) << "vanished at the sign";
    EXPECT_EQ(sonidos(), (Sonidos{"sColocar", "sElectrico", "sonido"}));
    EXPECT_GT(y(pista->poster), 0.1f) << "the sign starts to rise at 9.2 s";
    hasta(11.25);
    // The sign rises 0.39 from its starting height of 0.1, in the two seconds from 9.2 to 11.2 s.
    EXPECT_TRUE(cerca(y(pista->poster), 0.49f));
}

TEST_F(PistaAutos, ARaceTrackFinishedBeforeShowsNeitherCarNorSign) {
    // Stored before loading, since the track decides at creation what to show.
    store().setBool(kLlave, true);
    cargarPista();
    EXPECT_FALSE(visible(pista->carrito));
    EXPECT_FALSE(visible(pista->poster));
    EXPECT_FALSE(visible(pista->bateria)) << "lid and battery as the scene has them";
    tocar();
    // At 60 frames per second this is 5 s, longer than the lid's 2.2 s and past the 3.2 s at which
    // a run would start the car, so a click that did anything would be noticed.
    frames(300);
    EXPECT_TRUE(sonidos().empty());
    EXPECT_TRUE(quieto(pista->tapadera));
}

// Fixture for the duct, a scene that plays by itself: the tests only load it and wait. Whether the
// car comes through depends on carritoUsado being stored before cargarConducto.
class CarroJuguete : public EscenaMecanismos {
  protected:
    void cargarConducto() {
        scene("Bunker07_Conducto", [&] {
            construirUI();
            auto& o = make("Conducto");
            o.addComponent<engine::AudioSource>();
            // The message shares the object with the car's manager and is always present, so the
            // run with the car proves that the message is held back and not just missing.
            auto& m = o.addComponent<Mensaje>();
            m.textoMensaje = textoDe("The duct is dark");
            carro = &o.addComponent<manejadorCarroJuguete>();
            carro->carrito = &make("Carrito", &o);
            carro->escoba = &make("Escoba", &o);
            carro->destinoCarro = &make("Marca", &o);
            // The mark gives the car both a place and a heading. Neither matches the car's start,
            // so the test can check that both are taken over.
            carro->destinoCarro->setPosition({0, 0, -3});
            carro->destinoCarro->setLocalEulerAngles({0, 30, 0});
            carro->sCarro = clip("sCarro");
            carro->sEscoba = clip("sEscoba");
            carro->llaveSalvado = "carritoUsado";
        });
        // Drops whatever was recorded while the scene was loading, so the sound lists in the tests
        // hold only what the run itself plays.
        grabadora->clear();
    }
    engine::Ref<manejadorCarroJuguete> carro;
};

TEST_F(CarroJuguete, WithoutTheCarTheSceneShowsItsMessageAfterPointSevenAndStays) {
    cargarConducto();
    wait(0.65);
    EXPECT_EQ(textoPanel(), "");
    wait(0.1);
    EXPECT_EQ(textoPanel(), "The duct is dark");
    // Much longer than the 3.3 s after which the other run fades out, so a fade started by mistake
    // would be under way by now.
    wait(10);
    EXPECT_FALSE(rt.service<engine::SceneFade>().running());
    EXPECT_FALSE(store().has("carritoUsado"));
    EXPECT_TRUE(quieto(carro->escoba));
}

TEST_F(CarroJuguete, WithTheCarItKnocksTheBroomOverAndFadesBackToTheCorridorAtThreePointThree) {
    store().setBool("carritoUsado", true);
    cargarConducto();
    auto& fundido = rt.service<engine::SceneFade>();
    // The car's sound is due at 0.4 s; the waits add up to 0.35 and then 0.45 s, one look on each
    // side.
    wait(0.35);
    EXPECT_TRUE(sonidos().empty());
    wait(0.1);
    EXPECT_EQ(sonidos(), Sonidos{"sCarro"});
    wait(1.5);  // 1.95 s
    // By 1.95 s the car stands exactly on its mark and the broom's sound has been played, while
    // the fade is still more than a second away.
    EXPECT_EQ(carro->carrito->position(), carro->destinoCarro->position());
    EXPECT_TRUE(giro(carro->carrito, {0, 30, 0}));
    EXPECT_EQ(sonidos(), (Sonidos{"sCarro", "sEscoba"}));
    EXPECT_FALSE(fundido.running());
    wait(1.3);  // 3.25 s
    EXPECT_FALSE(fundido.running());
    wait(0.1);
    EXPECT_TRUE(fundido.running());
    EXPECT_EQ(fundido.sceneName(), "Bunker02_PasilloDistribuidor");
    EXPECT_EQ(fundido.color(), engine::Color::black());
    EXPECT_FLOAT_EQ(fundido.speed(), 3);
    EXPECT_TRUE(giro(carro->escoba, {0, 90, 45}));
    EXPECT_EQ(textoPanel(), "") << "no message this time";
}

// Fixture for the speed control. The tween time scale belongs to the runtime's service and not to
// the scene, so it outlives a scene change unless the control puts it back, which is what these
// tests watch.
class Velocidad : public EscenaMecanismos {
  protected:
    void cargarPistaLenta(float factor) {
        scene("Casa_Ninos", [&] {
            auto& o = make("Control");
            control = &o.addComponent<controlVelocidad>();
            control->velocidadAutoA = factor;
            auto& v = make("Auto");
            vehiculo = &v.addComponent<engine::PathAnimation>();
            // A one-point path: the vehicle goes from where it stands to z = 5 in 1 s of tween
            // time, so the real time it needs shows the factor at work.
            vehiculo->points = {{0, 0, 5}};
            vehiculo->duration = 1;
            control->vehiculo = &v;
        });
    }
    // Loading another scene takes the control away, and the new box gives the tests something to
    // tween in the scene that follows.
    void otraEscena() {
        scene("Casa_Pasillo", [&] { probe = &make("Caja"); });
    }
    // Returns a reference, so the tests can also write to the scale and play the part of other
    // code that changes it.
    float& escala() { return engine::tween::service(rt).timeScale; }

    engine::Ref<controlVelocidad> control;
    engine::Ref<engine::PathAnimation> vehiculo;
    engine::Ref<Object> probe;
};

TEST_F(Velocidad, TheFactorHoldsWhileTheControlIsThereAndFStartsTheVehicle) {
    cargarPistaLenta(0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(escala(), 0.5f);
    // One frame is enough to undo the foreign value, so the control applies its factor as frames
    // go by and not just once at the start.
    escala() = 2;  // whatever else sets it, the control has the last word
    frames(1);
    EXPECT_FLOAT_EQ(escala(), 0.5f);
    EXPECT_FALSE(vehiculo->playing());
    key("F");
    EXPECT_TRUE(vehiculo->playing());
    // At factor 0.5 the 1 s path takes 2 s: it is still running after 1.5 s and has finished after
    // 2.1 s.
    wait(1.5);
    EXPECT_TRUE(vehiculo->playing()) << "a 1 s path at half speed";
    wait(0.6);
    EXPECT_FALSE(vehiculo->playing());
    EXPECT_EQ(vehiculo->object().position(), Vec3(0, 0, 5));
}

TEST_F(Velocidad, FStartsTheVehicleAndTakesTheScreenshotTogether) {
    scene("Casa_Ninos", [&] {
        make("Camara").addComponent<screenshotMaker>();
        auto& o = make("Control");
        control = &o.addComponent<controlVelocidad>();
        auto& v = make("Auto");
        vehiculo = &v.addComponent<engine::PathAnimation>();
        vehiculo->points = {{0, 0, 5}};
        control->vehiculo = &v;
    });
    frames(1);
    key("F");
    EXPECT_TRUE(vehiculo->playing());
    // The file name is the scene's name followed by a number that starts at 1. The single entry
    // also shows that one press asks for one picture.
    EXPECT_EQ(rt.service<engine::Device>().screenshotsRequested(),
              std::vector<std::string>{"Casa_Ninos1.png"});
}

TEST_F(Velocidad, TheNextSceneRunsAtNormalSpeedEvenAfterAFrozenOne) {
    // Zero is the hard case: a scale left at 0 would stop all tweens of the next scene. The values
    // 0.25 and 3 cover a slowed and a hurried scene.
    for (float factor : {0.0f, 0.25f, 3.0f}) {
        SCOPED_TRACE(factor);
        cargarPistaLenta(factor);
        frames(2);
        EXPECT_FLOAT_EQ(escala(), factor);
        otraEscena();
        // Checked with no frame after the change, so the speed is put back by the control's going
        // and not by something in the new scene's first update.
        EXPECT_FLOAT_EQ(escala(), 1);
        engine::tween::moveLocalY(*probe, 1, 1);
        wait(1.05);
        EXPECT_FLOAT_EQ(probe->localPosition().y, 1) << "a tween of the next scene runs on time";
    }
}

TEST_F(Velocidad, SwitchedOffItPutsTheSpeedBackAndByDefaultChangesNothing) {
    cargarPistaLenta(0);
    frames(1);
    EXPECT_FLOAT_EQ(escala(), 0);
    // Switching off has the same effect as leaving the scene, at once and without a frame. The
    // three frames that follow show that a disabled control no longer writes its factor of 0.
    control->setEnabled(false);
    EXPECT_FLOAT_EQ(escala(), 1);
    frames(3);
    EXPECT_FLOAT_EQ(escala(), 1);

    // This control has no vehicle either, so its frames must also run with that reference empty.
    scene("Casa_Ninos", [&] { make("Control").addComponent<controlVelocidad>(); });
    frames(2);
    EXPECT_FLOAT_EQ(escala(), 1) << "a control left with its default runs at normal speed";
}

}  // namespace
