// The small components many scenes carry: the system object kept across loads, the scene
// recorded for "continue", the display mode, the note-taken animation, screenshots on F, and
// the placeholders that do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/registry.h"
#include "engine/platform/device.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "game/core/animador.h"
#include "game/core/configurator.h"
#include "game/core/guardarPos.h"
#include "game/core/persitente.h"
#include "game/core/screenshotMaker.h"
#include "game/fixture.h"

namespace {

using engine::AudioEvent;

// Puts small components into short-lived scenes and reads their effect back from the runtime's
// services: audio events, device, store and log. grabar() has to run before the scene loads, or
// sounds that play on awake would miss the recording. veces() then searches the recorded events by
// the name that was given to clip(). The tests do not empty that recording, so its counts are
// running totals over a whole test.
std::shared_ptr<engine::RecordingAudioBackend> grabar(engine::Runtime& rt) {
    auto b = std::make_shared<engine::RecordingAudioBackend>();
    rt.service<engine::Audio>().setBackend(b);
    return b;
}

int veces(const engine::RecordingAudioBackend& b, AudioEvent::Kind kind, const std::string& clip) {
    return static_cast<int>(std::count_if(b.events().begin(), b.events().end(), [&](auto& e) {
        return e.kind == kind && e.clip == clip;
    }));
}

engine::ClipPtr clip(const std::string& nombre, float segundos) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{nombre, segundos});
}

class Utilidades : public GameFixture {};

// ------------------------------------------------------------------------- persitente

class Sistema : public GameFixture {
  protected:
    // A game scene with its own system object, which carries the looping game music.
    engine::Object* escenaConSistema(const std::string& nombre) {
        engine::Object* sistema = nullptr;
        scene(nombre, [&] {
            make("Suelo");
            sistema = &make("Sistema");
            sistema->setTag("Sistema");
            sistema->addComponent<persitente>();
            auto& musica = sistema->addComponent<engine::AudioSource>();
            musica.clip = clip("musica", 120);
            musica.loop = true;
            musica.playOnAwake = true;
            // The title music under it starts on waking too, as in the title scene.
            auto& titulos = make("MusicaTitulos", sistema).addComponent<engine::AudioSource>();
            titulos.clip = clip("titulos", 60);
            titulos.loop = true;
            titulos.playOnAwake = true;
        });
        // This is the object made by this call, which in a later scene is the duplicate that gets
        // removed, so only the first call's result may be used afterwards.
        return sistema;
    }
};

TEST_F(Sistema, TheFirstSystemObjectOutlivesEverySceneAndItsMusicIsNotRestarted) {
    auto sonidos = grabar(rt);
    engine::Object* primero = escenaConSistema("Casa_Entrada");
    // A raw pointer cannot tell whether its object still exists; the Ref turns false once the
    // object is destroyed, so the loop asks the Ref.
    engine::Ref<engine::Object> vivo(primero);
    ASSERT_TRUE(primero->persistent());
    EXPECT_EQ(veces(*sonidos, AudioEvent::Kind::Play, "musica"), 1);
    wait(2);

    for (const char* siguiente : {"Casa_Sala", "Bunker02_PasilloDistribuidor"}) {
        SCOPED_TRACE(siguiente);
        escenaConSistema(siguiente);
        frames(2);
        // The whole list is compared: the duplicate must be gone, not merely found second.
        EXPECT_EQ(rt.findAllWithTag("Sistema"), std::vector<engine::Object*>{primero});
        EXPECT_EQ(rt.find("Sistema"), primero) << "others find the first by name";
        EXPECT_TRUE(vivo);
        EXPECT_TRUE(primero->getComponent<engine::AudioSource>()->isPlaying());
        EXPECT_EQ(veces(*sonidos, AudioEvent::Kind::Play, "musica"), 1) << "never restarted";
        EXPECT_EQ(veces(*sonidos, AudioEvent::Kind::Play, "titulos"), 1)
            << "the duplicate's own music never starts";
        // Stops of every clip are counted, so cutting off either music at a scene change would
        // fail here.
        EXPECT_EQ(std::count_if(sonidos->events().begin(), sonidos->events().end(),
                                [](auto& e) { return e.kind == AudioEvent::Kind::Stop; }),
                  0);
        EXPECT_NE(rt.findPath("Suelo"), nullptr) << "the rest of the scene loaded";
    }
}

// ------------------------------------------------------------------------- guardarPos

TEST_F(Utilidades, TheLastGameSceneEnteredIsRecordedForContinue) {
    // The steps build on one another in one store. EMENU and OPCIONES carry no guardarPos, so
    // escenaActual must still name Casa_Sala after them; the last step enters the recorded scene
    // once more.
    struct Paso {
        const char* escena;
        bool conGuardarPos;
        const char* esperado;
    } pasos[] = {{"Casa_Entrada", true, "Casa_Entrada"},
                 {"Casa_Sala", true, "Casa_Sala"},
                 {"EMENU", false, "Casa_Sala"},
                 {"OPCIONES", false, "Casa_Sala"},
                 {"Casa_Sala", true, "Casa_Sala"}};
    EXPECT_FALSE(store().has("escenaActual"));
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.escena);
        scene(p.escena, [&] {
            if (p.conGuardarPos) make("Guardar").addComponent<guardarPos>();
        });
        EXPECT_EQ(store().getString("escenaActual"), p.esperado);
    }
}

// ------------------------------------------------------------------------- configurator

TEST_F(Utilidades, TheDisplayTakesItsOwnResolutionFullScreenAt30Hz) {
    struct Case {
        const char* plataforma;
        int vSync;  // 0 before the scene starts
    } cases[] = {{"Linux", 0}, {"Windows", 0}, {"PS4", 1}, {"XboxOne", 1}, {"GameCoreXboxOne", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plataforma);
        auto& device = rt.service<engine::Device>();
        device.setPlatform(c.plataforma);
        // Back to 0 for each row, because the device outlives the scene and a console row leaves
        // it at 1.
        device.setVSyncCount(0);
        // The display's size must win over the 800x600 window set below, but its 144 Hz must not:
        // 2560x1440 at 30 is expected.
        device.setDisplayMode({2560, 1440, 144});
        device.setResolution(800, 600, false, 60);
        // Discards the request made by the setup line above, so the one taken after loading comes
        // from the scene.
        device.takeResolutionRequest();
        scene("Casa_Entrada", [&] { make("Config").addComponent<configurator>(); });
        EXPECT_EQ(device.vSyncCount(), c.vSync);
        EXPECT_EQ(device.resolution(), (engine::DisplayMode{2560, 1440, 30}));
        EXPECT_TRUE(device.fullScreen());
        auto pedido = device.takeResolutionRequest();
        ASSERT_TRUE(pedido);
        EXPECT_EQ(pedido->mode, (engine::DisplayMode{2560, 1440, 30}));
        EXPECT_TRUE(pedido->fullScreen);
    }
}

// ------------------------------------------------------------------------- screenshotMaker

TEST_F(Utilidades, FSavesAScreenshotNamedAfterTheSceneAndTheCounter) {
    // Numbers start at 1 and rise with each press. Each scene brings a new screenshotMaker whose
    // count starts over, so Casa_Entrada1.png follows EMENU2.png.
    struct Case {
        const char* escena;
        int pulsaciones;
        std::vector<std::string> archivos;
    } cases[] = {
        {"EMENU", 2, {"EMENU1.png", "EMENU2.png"}},
        {"Casa_Entrada", 3, {"Casa_Entrada1.png", "Casa_Entrada2.png", "Casa_Entrada3.png"}},
        {"Casa_Sala", 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escena);
        auto& device = rt.service<engine::Device>();
        // Requests and log lines belong to the runtime, not to the scene, so both are emptied
        // before each row.
        device.takeScreenshotRequests();
        rt.log().clear();
        screenshotMaker* maker = nullptr;
        scene(c.escena, [&] { maker = &make("Camara").addComponent<screenshotMaker>(); });
        for (int i = 0; i < c.pulsaciones; ++i) key("F");
        // Another key must leave the requests and the counter alone.
        key("G");
        frames(3);
        EXPECT_EQ(device.takeScreenshotRequests(), c.archivos);
        EXPECT_EQ(maker->contador, c.pulsaciones);
        const auto& l = rt.log().lines();
        // Whole lines are compared, so this text must stay exactly as the component logs it.
        EXPECT_EQ(std::count(l.begin(), l.end(), "Toamda!"), c.pulsaciones);
    }
}

TEST_F(Utilidades, AHeldFKeyTakesOneScreenshot) {
    screenshotMaker* maker = nullptr;
    scene("EMENU", [&] { maker = &make("Camara").addComponent<screenshotMaker>(); });
    auto& in = rt.service<engine::Input>();
    // One press held over 30 frames: a component that asked whether the key is down, rather than
    // whether it has just gone down, would take a screenshot in frame after frame.
    in.keyDown("F");
    frames(30);
    in.keyUp("F");
    frames(1);
    EXPECT_EQ(maker->contador, 1);
    EXPECT_EQ(rt.service<engine::Device>().screenshotsRequested(),
              std::vector<std::string>{"EMENU1.png"});
}

// ------------------------------------------------------------------------- animador

class Anotado : public GameFixture {
  protected:
    void construir() {
        sonidos = grabar(rt);
        scene("Casa_Entrada", [&] {
            nota = &make("NotaTomada");
            imagen = &nota->addComponent<engine::Image>();
            imagen->setAlpha(0);
            nota->addComponent<engine::AudioSource>().clip = clip("lapiz", 0.8f);
            auto& anim = nota->addComponent<engine::Animator>();
            engine::AnimationClip c;
            c.trigger = "anotar";
            c.keys.push_back({"", engine::AnimatedProperty::LocalScale, 0, {1, 1, 1}});
            c.keys.push_back({"", engine::AnimatedProperty::LocalScale, 1, {1.2f, 1.2f, 1}});
            anim.clips.push_back(c);
            animador_ = &nota->addComponent<animador>();
            // Switched off while the scene is still being built, so the animation waits for a
            // test's first setActive(true).
            nota->setActive(false);
        });
    }
    std::string disparo() const { return nota->getComponent<engine::Animator>()->playingTrigger(); }

    std::shared_ptr<engine::RecordingAudioBackend> sonidos;
    engine::Object* nota = nullptr;
    engine::Image* imagen = nullptr;
    animador* animador_ = nullptr;
};

// One run lasts 3 s: alpha climbs to 1, the sound and the trigger come between 0.15 and 0.35 s,
// and by 3.05 s the note has faded and switched itself off. The second pass shows that a finished
// run leaves the component ready for another.
TEST_F(Anotado, EachActivationPlaysTheWholeThreeSecondAnimation) {
    construir();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        nota->setActive(true);
        wait(0.15);
        EXPECT_GT(imagen->alpha(), 0.0f);
        EXPECT_LT(imagen->alpha(), 1.0f);
        // On the second pass one play is already recorded, so vez - 1 means that this pass has not
        // sounded yet.
        EXPECT_EQ(veces(*sonidos, AudioEvent::Kind::Play, "lapiz"), vez - 1);
        wait(0.2);
        EXPECT_FLOAT_EQ(imagen->alpha(), 1.0f);
        EXPECT_EQ(veces(*sonidos, AudioEvent::Kind::Play, "lapiz"), vez)
            << "sound with the trigger";
        EXPECT_EQ(disparo(), "anotar");
        wait(2.3);  // 2.65 s: fading out
        EXPECT_TRUE(nota->activeSelf());
        EXPECT_LT(imagen->alpha(), 1.0f);
        EXPECT_GT(imagen->alpha(), 0.0f);
        wait(0.4);  // 3.05 s
        EXPECT_FALSE(nota->activeSelf());
        EXPECT_FLOAT_EQ(imagen->alpha(), 0.0f);
    }
}

// At 2.7 s the first run is 0.3 s from its end. If its timing survived the switch off and on, the
// note would vanish 0.3 s into the new run; instead it is fully shown at 1.0 s and gone at 1.0 +
// 2.1 = 3.1 s.
TEST_F(Anotado, ReactivatedHalfWayItStartsOverFromTheBeginning) {
    construir();
    nota->setActive(true);
    wait(2.7);
    nota->setActive(false);
    nota->setActive(true);
    wait(1.0);
    EXPECT_TRUE(nota->activeSelf()) << "the first run's fade-out no longer ends it";
    EXPECT_FLOAT_EQ(imagen->alpha(), 1.0f);
    wait(2.1);
    EXPECT_FALSE(nota->activeSelf());
}

// The note is active from the start, so loading the scene begins the run, and 3.1 s is just past
// its end. With no AudioSource or Animator present, the step that plays the sound and the trigger
// must not keep the note from hiding.
TEST_F(Utilidades, ANoteImageWithoutSoundOrAnimatorStillFadesAndHides) {
    engine::Object* nota = nullptr;
    scene("Casa_Entrada", [&] {
        nota = &make("NotaTomada");
        nota->addComponent<engine::Image>().setAlpha(0);
        nota->addComponent<animador>();
    });
    wait(3.1);
    EXPECT_FALSE(nota->activeSelf());
}

// ------------------------------------------------------------------------- placement in scenes

TEST(UtilidadesDeEscena, EveryUtilityCanBePlacedByNameInSceneData) {
    for (const char* nombre :
         {"persitente", "guardarPos", "configurator", "animador", "screenshotMaker", "activarAuto",
          "NewBehaviourScript", "manejadorCombinatorioColores"}) {
        SCOPED_TRACE(nombre);
        const engine::TypeInfo* t = engine::Registry::instance().byName(nombre);
        // An assertion that ends the test, because the lines below go through t and then call
        // create, which would crash on a missing entry.
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->create);
        EXPECT_NE(t->create(), nullptr);
    }
}

TEST_F(Utilidades, ThePlaceholdersDoNothing) {
    engine::Object* o = nullptr;
    scene("Casa_Entrada", [&] {
        o = &make("Vacio");
        for (const char* nombre :
             {"activarAuto", "NewBehaviourScript", "manejadorCombinatorioColores"})
            o->attach(engine::Registry::instance().byName(nombre)->create());
    });
    frames(5);
    // Exactly the three attached: none has removed itself or added another component.
    EXPECT_EQ(o->components().size(), 3u);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->localPosition(), engine::Vec3(0));
    EXPECT_TRUE(rt.log().lines().empty());
}

}  // namespace
