// Scene doors, the in-scene teleport and the ways back to the menu, all through the
// scene-fade loader.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "game/core/cargarSonido.h"
#include "game/exploration/InstantTeleport.h"
#include "game/exploration/Navegar.h"
#include "game/exploration/botonMenu.h"
#include "game/exploration/volverMenu.h"
#include "game/inventory/escena_inventario.h"

namespace {

// The game's scenes, empty: enough for the fade to have somewhere to go.
class EscenasVacias : public engine::SceneSource {
  public:
    // `has` answers from this set alone, while `build` accepts any name and adds no objects.
    // Casa_Entrada is not listed because the tests build it themselves with `scene`.
    std::set<std::string> nombres{"EMENU", "Casa_Cocina", "Casa_Garaje"};
    bool build(const std::string&, engine::Runtime&, engine::Scene&, std::string&) override {
        return true;
    }
    bool has(const std::string& n) const override { return nombres.count(n) > 0; }
};

class Puertas : public EscenaInventario {
  protected:
    // The runtime is given the address of the `escenas` member, not a copy. The recorder is shared
    // between the audio service and the fixture, so the tests can read back what the service was
    // told to play.
    Puertas() {
        rt.setSceneSource(&escenas);
        grabadora = std::make_shared<engine::RecordingAudioBackend>();
        rt.service<engine::Audio>().setBackend(grabadora);
    }
    // Members of this class are destroyed before the base class that holds `rt`, so the pointer to
    // `escenas` has to be cleared here or the runtime would keep a dangling one.
    ~Puertas() override { rt.setSceneSource(nullptr); }

    static engine::ClipPtr clip(const char* nombre, float largo = 2) {
        return std::make_shared<engine::AudioClip>(engine::AudioClip{nombre, largo});
    }
    // A door to `destino`, with a leaf when `hoja`, and its sound.
    Navegar& puerta(const std::string& nombre, const std::string& destino, bool hoja) {
        auto& o = make(nombre);
        o.addComponent<engine::AudioSource>().clip = clip("puerta");
        auto& n = o.addComponent<Navegar>();
        n.destino = destino;
        if (hoja) {
            auto& h = make("Hoja", &o);
            // The leaf starts at 10 degrees instead of 0, so a turn by -30 (ending at -20) can be
            // told apart from a turn to -30.
            h.setLocalEulerAngles({0, 10, 0});
            n.esPuerta = true;
            n.puerta = &h;
        }
        return n;
    }
    engine::SceneFade& fundido() { return rt.service<engine::SceneFade>(); }
    // Counts by the label of the event and not by the clip, since the doors share the clip
    // "puerta". The match is a case-sensitive substring: "Puerta" does not match "puerta", but an
    // object name contained in another would count both.
    int reproducciones(const std::string& etiqueta) {
        int n = 0;
        for (auto& e : grabadora->events())
            if (e.kind == engine::AudioEvent::Kind::Play &&
                e.label.find(etiqueta) != std::string::npos)
                ++n;
        return n;
    }
    // With no active scene the result is an empty string, so a comparison with a scene name fails
    // cleanly instead of dereferencing null.
    std::string escenaActiva() { return rt.activeScene() ? rt.activeScene()->name() : ""; }

    EscenasVacias escenas;
    std::shared_ptr<engine::RecordingAudioBackend> grabadora;
};

TEST_F(Puertas, ADoorWithoutLeafFadesAtOnceAndLoadsItsScene) {
    engine::Ref<Navegar> n;
    scene("Casa_Entrada", [&] {
        construirUI();
        n = &puerta("Pasillo", "Casa_Cocina", false);
    });
    // White differs from the default black that the next test checks, so the assertion on the
    // fade's colour proves that the door's own setting was passed on.
    n->ColorToFade = engine::Color(1, 1, 1, 1);
    click(n->object());
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "Casa_Cocina");
    EXPECT_EQ(fundido().color(), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(fundido().speed(), Navegar::kVelocidad);
    frames(1);
    EXPECT_EQ(reproducciones("Pasillo"), 1);
    wait(0.3);  // 0.2 s to white at speed 5
    EXPECT_EQ(escenaActiva(), "Casa_Cocina");
}

TEST_F(Puertas, ADoorWithALeafFadesOnlyAfterItsSwingAndIgnoresASecondClick) {
    engine::Ref<Navegar> n;
    scene("Casa_Entrada", [&] {
        construirUI();
        n = &puerta("Puerta", "Casa_Garaje", true);
    });
    // With this default the leaf goes from 10 to 10 - 30 = -20 degrees, the end angle used below.
    EXPECT_FLOAT_EQ(n->grados, -30);
    EXPECT_EQ(n->ColorToFade, engine::Color::black());
    engine::Object& hoja = *n->puerta;
    click(n->object());
    EXPECT_TRUE(n->animando);
    wait(0.5);
    // This click lands in mid-swing, while `animando` is set. If it started a second swing, the
    // leaf would not end at -20 and the sound would be counted twice.
    click(n->object());
    const float aMitad = hoja.localEulerAngles().y;
    EXPECT_FALSE(engine::anglesClose(aMitad, 10, 1));
    EXPECT_FALSE(engine::anglesClose(aMitad, -20, 1));
    // About 0.95 s after the first click the swing of 1 s is still going, so no fade may run yet.
    // The next 0.1 s crosses the end of the swing, and the fade, 0.2 s long at speed 5, is then
    // caught while it is still covering the screen.
    wait(0.45);
    EXPECT_FALSE(fundido().running());
    wait(0.1);
    EXPECT_TRUE(engine::anglesClose(hoja.localEulerAngles().y, -20, 0.01f))
        << hoja.localEulerAngles().y;  // one swing of -30, not two
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "Casa_Garaje");
    EXPECT_FLOAT_EQ(fundido().speed(), Navegar::kVelocidad);
    EXPECT_EQ(reproducciones("Puerta"), 1) << "the ignored click does not restart the sound";
    wait(0.3);
    EXPECT_EQ(escenaActiva(), "Casa_Garaje");
}

TEST_F(Puertas, EsPuertaWithoutALeafActsAsAPlainPassage) {
    engine::Ref<Navegar> n;
    scene("Casa_Entrada", [&] {
        n = &puerta("Puerta", "Casa_Cocina", false);
        n->esPuerta = true;
    });
    // The flag alone does not delay anything: with `puerta` unset there is no leaf to wait for, so
    // the fade has to be running straight after the click.
    click(n->object());
    EXPECT_TRUE(fundido().running());
}

TEST_F(Puertas, AClickOnAnOnScreenButtonDoesNotUseTheDoor) {
    engine::Ref<Navegar> n;
    scene("Casa_Entrada", [&] {
        construirUI();
        n = &puerta("Pasillo", "Casa_Cocina", false);
        auto& lienzo = make("UI");
        lienzo.addComponent<engine::Canvas>();
        auto& b = make("Boton", &lienzo);
        // The picture must cover the middle of the screen, where the pointer is first placed, and
        // leave the corner at (1, 1) free for the second click.
        b.addComponent<engine::RectTransform>().sizeDelta = {200, 200};
        b.addComponent<engine::Image>();
    });
    // The bar is opened first because using a door closes it. That it is still open after the
    // blocked click shows the door was refused before any of its side effects.
    inv->abrirInventario();
    wait(1.1);
    auto& in = rt.service<engine::Input>();
    in.setPointer(in.screenSize() * 0.5f);
    click(n->object());
    EXPECT_FALSE(fundido().running());
    EXPECT_TRUE(inv->abierto);
    in.setPointer({1, 1});
    click(n->object());
    EXPECT_TRUE(fundido().running());
}

TEST_F(Puertas, UsingADoorClosesTheBarAndDropsTheItemInHand) {
    engine::Ref<Navegar> n;
    scene("Casa_Entrada", [&] {
        construirUI();
        n = &puerta("Puerta", "Casa_Cocina", true);
    });
    inv->AgregarItem(item(1));
    wait(1.1);
    inv->SeleccionarItem(item(1));
    // The checks follow the click without any wait, although this door has a leaf: the bar closes
    // and the item is dropped when the swing begins, not when the fade does.
    click(n->object());
    EXPECT_FALSE(inv->abierto);
    EXPECT_FALSE(inv->itemSeleccionado);
}

TEST_F(Puertas, ASecondDoorDuringAFadeHasNoEffect) {
    engine::Ref<Navegar> a, b;
    scene("Casa_Entrada", [&] {
        a = &puerta("Cocina", "Casa_Cocina", false);
        b = &puerta("Garaje", "Casa_Garaje", false);
    });
    click(a->object());
    frames(3);
    // The first fade is already running, so this click must change neither its target scene nor
    // the recorded sounds. The door has to stay silent as well as closed.
    click(b->object());
    frames(1);
    EXPECT_EQ(fundido().sceneName(), "Casa_Cocina");
    EXPECT_EQ(reproducciones("Garaje"), 0);
    wait(0.3);
    EXPECT_EQ(escenaActiva(), "Casa_Cocina");
}

TEST_F(Puertas, EveryWayToTheMenuFadesWithItsOwnColourAndSpeed) {
    struct Case {
        const char* nombre;
        std::function<void()> ir;
        engine::Color color;
        float velocidad;
    };
    engine::Ref<Navegar> n;
    engine::Ref<volverMenu> v;
    engine::Ref<botonMenu> m;
    const engine::Color rojo(1, 0, 0, 1);
    // The lambdas capture the three handles by reference. They are still unset when this table is
    // built and are filled by the scene built in each pass, before `ir` is called.
    Case cases[] = {
        {"Navegar.irMenu", [&] { n->irMenu(); }, rojo, 4},
        {"volverMenu.volver", [&] { v->volver(); }, engine::Color::black(), 2},
        {"botonMenu.viajar", [&] { m->viajar(); }, engine::Color::black(), 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        // The previous pass ended in EMENU, so the starting scene and its components have to be
        // built again for each case.
        scene("Casa_Entrada", [&] {
            n = &puerta("Puerta", "Casa_Cocina", false);
            v = &make("Volver").addComponent<volverMenu>();
            m = &make("Menu").addComponent<botonMenu>();
        });
        // Red belongs to the door alone. The other two ways must still fade to black, which shows
        // that they do not pick up the door's colour.
        n->ColorToFade = rojo;
        c.ir();
        EXPECT_EQ(fundido().sceneName(), "EMENU");
        EXPECT_EQ(fundido().color(), c.color);
        EXPECT_FLOAT_EQ(fundido().speed(), c.velocidad);
        // The slowest case has speed 2, so covering the screen takes 1/2 = 0.5 s. The rest of the
        // wait lets the fade finish, as `running` must be false at the end.
        wait(1.2);
        EXPECT_EQ(escenaActiva(), "EMENU");
        EXPECT_FALSE(fundido().running());
    }
}

TEST_F(Puertas, EscapeGoesBackToTheMenuWithTheTitleMusicRising) {
    engine::Ref<engine::AudioSource> juego, titulos;
    scene("Casa_Entrada", [&] {
        juego = &make("Sistema").addComponent<engine::AudioSource>();
        juego->clip = clip("musicaJuego", 100);
        juego->loop = true;
        auto& t = make("Titulos");
        // The test never hands this source to `botonMenu`; the tag is what marks it as the title
        // music.
        t.setTag("musicaTitulos");
        titulos = &t.addComponent<engine::AudioSource>();
        titulos->clip = clip("musicaTitulos", 100);
        titulos->volume = 0;
        make("UI").addComponent<botonMenu>();
    });
    // Both musics live on objects kept across scene loads, as in the game.
    juego->object().dontDestroyOnLoad();
    // Without this the source would go away with Casa_Entrada, and the checks made after the scene
    // change would have nothing to read.
    titulos->object().dontDestroyOnLoad();
    juego->play();
    frames(1);
    key("Escape");  // two frames: down, then up
    EXPECT_FALSE(juego->isPlaying());
    EXPECT_TRUE(titulos->isPlaying());
    EXPECT_GT(titulos->volume, 0.0f);
    EXPECT_LT(titulos->volume, 0.1f);
    EXPECT_FALSE(fundido().running()) << "the trip starts 0.1 s after the press";
    wait(0.1);
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "EMENU");
    // Together with the bound of 0.1 just after the press, this range shows a gradual rise and not
    // a jump to the final volume.
    EXPECT_GT(titulos->volume, 0.2f);
    EXPECT_LT(titulos->volume, 1.0f);
    wait(0.9);
    EXPECT_EQ(escenaActiva(), "EMENU");
    // This test stores no music volume, so the rise ends at full. The next test stores 0.25 and
    // expects the rise to stop there.
    EXPECT_FLOAT_EQ(titulos->volume, 1);
    EXPECT_TRUE(titulos->isPlaying());
}

// The player turned the music down: going back to the menu brings the title music up to that
// volume, not to full.
TEST_F(Puertas, TheTitleMusicRisesToTheStoredMusicVolume) {
    engine::Ref<engine::AudioSource> titulos;
    // Written before the scene is built, so the value is in the store by the time `cargarSonido`
    // exists. 0.25 is far from both 0 and 1, so neither silence nor full volume could pass the
    // final check.
    store().setFloat("volumenMusica", 0.25f);
    scene("Casa_Entrada", [&] {
        auto& sistema = make("Sistema");
        sistema.addComponent<engine::AudioSource>();
        sistema.addComponent<cargarSonido>().llaveSalvado = "volumenMusica";
        auto& t = make("Titulos");
        t.setTag("musicaTitulos");
        titulos = &t.addComponent<engine::AudioSource>();
        titulos->clip = clip("musicaTitulos", 100);
        make("UI").addComponent<botonMenu>();
    });
    titulos->object().dontDestroyOnLoad();  // as in the game, it outlives the scene
    frames(1);
    titulos->volume = 0;  // as the menu left it when the game began
    key("Escape");
    wait(1.1);
    EXPECT_TRUE(titulos->isPlaying());
    EXPECT_FLOAT_EQ(titulos->volume, 0.25f);
}

TEST_F(Puertas, TheTripToTheMenuWaitsAFractionOfASecond) {
    engine::Ref<botonMenu> m;
    scene("Casa_Entrada", [&] { m = &make("Menu").addComponent<botonMenu>(); });
    m->irMenu();  // no music objects in this scene: it still goes
    // The delay is 0.1 s: at 0.05 s nothing may have begun, and at 0.15 s in total the fade must
    // be running.
    wait(0.05);
    EXPECT_FALSE(fundido().running());
    wait(0.1);
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "EMENU");
}

// Adds a small scene for the teleport: a rig, a marker to jump to and an arrow carrying the
// component. The rig is not passed to the component, which has to find it by itself.
class Teleporte : public Puertas {
  protected:
    void construir(bool conCortina) {
        scene("Bunker", [&] {
            auto& personaje = make("Personaje");
            personaje.setPosition({1, 0, 1});
            // The marker keeps its default rotation, so a rig that still faces 45 degrees after
            // the jump shows that only the position was taken from it.
            personaje.setEulerAngles({0, 45, 0});
            auto& marca = make("Destino");
            marca.setPosition({10, 2, -4});
            auto& o = make("Flecha");
            o.addComponent<engine::AudioSource>().clip = clip("viento");
            t = &o.addComponent<InstantTeleport>();
            t->destino = &marca;
            if (conCortina) {
                auto& c = make("Cortina").addComponent<engine::Image>();
                c.color = engine::Color(0, 0, 0, 0);
                t->cortina = &c;
            }
        });
        // A raw pointer, valid only while the Bunker scene is loaded. A test that builds another
        // scene must not use it afterwards.
        rig = rt.find("Personaje");
    }
    engine::Ref<InstantTeleport> t;
    engine::Object* rig = nullptr;
};

TEST_F(Teleporte, TheRigJumpsBehindTheCurtainAtHalfASecond) {
    construir(true);
    t->teleport();
    // Just short of the jump at 0.5 s: the rig has not moved, yet the curtain is already more than
    // half opaque.
    wait(0.4);
    EXPECT_EQ(rig->position(), engine::Vec3(1, 0, 1));
    EXPECT_GT(t->cortina->color.a, 0.5f);
    EXPECT_EQ(reproducciones("Flecha"), 1);
    // At 0.55 s the jump has just happened and the curtain must still be nearly opaque, so the
    // player does not see the change of place.
    wait(0.15);
    const engine::Vec3 destino(10, 2, -4);
    EXPECT_NEAR(glm::distance(rig->position(), destino), 0, 1e-4f);
    EXPECT_TRUE(engine::anglesClose(rig->eulerAngles().y, 45, 0.01f)) << "orientation unchanged";
    // The arrival point is also written to the store, under "posActual".
    EXPECT_NEAR(glm::distance(store().getVec3("posActual"), destino), 0, 1e-4f);
    EXPECT_GT(t->cortina->color.a, 0.9f);
    // At 1.05 s the curtain is partly open, and at 1.6 s, after the last wait, it must be fully
    // transparent again.
    wait(0.5);
    EXPECT_GT(t->cortina->color.a, 0.0f);
    EXPECT_LT(t->cortina->color.a, 1.0f);
    wait(0.55);
    EXPECT_FLOAT_EQ(t->cortina->color.a, 0);
}

TEST_F(Teleporte, TheSoundIsToldToWaitHalfASecond) {
    construir(true);
    t->teleport();
    frames(1);
    // This stops the test when no play event was recorded; otherwise the loop below would check
    // nothing and pass. The event is sent at once, and the half second travels in its `delay`.
    ASSERT_EQ(reproducciones("Flecha"), 1);
    for (auto& e : grabadora->events())
        if (e.kind == engine::AudioEvent::Kind::Play) {
            EXPECT_FLOAT_EQ(e.delay, 0.5f);
        }
}

TEST_F(Teleporte, WithoutACurtainTheJumpStillComesAtHalfASecond) {
    // The timing of the jump must not depend on the curtain's animation, so the same two moments,
    // 0.4 s and 0.55 s, are checked with `cortina` unset.
    construir(false);
    t->teleport();
    wait(0.4);
    EXPECT_EQ(rig->position(), engine::Vec3(1, 0, 1));
    wait(0.15);
    EXPECT_NEAR(glm::distance(rig->position(), engine::Vec3(10, 2, -4)), 0, 1e-4f);
}

TEST_F(Teleporte, WithoutARigOrADestinationNothingMoves) {
    construir(true);
    t->destino = nullptr;
    // Calls the jump itself, without the half-second wait of `teleport`. The rig exists here and
    // only the destination is null.
    t->TeleTransportar();
    EXPECT_FALSE(store().has("posActual"));
    // This scene has no rig, destination or curtain. With no rig to look at, the absence of
    // "posActual" is the evidence that no jump was made.
    scene("Vacia", [&] { t = &make("Flecha").addComponent<InstantTeleport>(); });
    t->teleport();
    // Long enough for the whole sequence, which has ended by 1.6 s in the curtain test, so a late
    // jump would be noticed too.
    wait(1.6);
    EXPECT_FALSE(store().has("posActual"));
}

}  // namespace
