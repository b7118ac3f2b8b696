// The main menu: play or continue, the intro on the way to the first game scene, the
// options, the store page and quitting.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/core/guardarPos.h"
#include "game/frontend/escenas_frontend.h"
#include "game/frontend/manejadorIntro.h"
#include "game/frontend/manejadorMenu.h"

namespace {

// Drives the menu from a prepared store to the scene it ends in, checking the buttons, sounds,
// fades and saved keys on the way. The constructor registers the scenes by name and makes the game
// music outside them, so it lives on across loads. Loading EMENU builds a new menu and points menu
// at it, and a frame is run before the buttons are read. A transition takes about a second; after
// it the intro loads directly, while a game scene comes through a scene fade that
// terminarFundido() waits out.
class Menu : public EscenasFrontend {
  protected:
    Menu() {
        fuente.escenas["EMENU"] = [this] {
            if (conMusicaTitulos) {
                auto& o = crear("MusicaTitulos");
                o.setTag("musicaTitulos");
                titulos = &o.addComponent<engine::AudioSource>();
                titulos->clip = clip("titulos", 60);
                titulos->loop = true;
                titulos->playOnAwake = true;
            }
            auto& m = crear("Menu");
            menu = &m.addComponent<manejadorMenu>();
            menu->botonJugar = &crear("Jugar");
            auto& continuar = crear("Continuar");
            continuar.setActive(false);
            menu->botonContinuar = &continuar;
            menu->sonidoBoton = clip("boton", 0.2f);
            auto& cortina = crear("Cortina").addComponent<engine::Image>();
            cortina.color.a = 0;
            menu->cortina = &cortina;
        };
        fuente.escenas["E01_INTRO_B"] = [this] { crear("Intro").addComponent<manejadorIntro>(); };
        for (const char* juego : {"Casa_Entrada", "Casa_Cocina"})
            fuente.escenas[juego] = [this] { crear("Guardar").addComponent<guardarPos>(); };
        fuente.escenas["OPCIONES"] = [] {};
        musicaJuego = &sistemaConMusica();
    }

    // Also checks that exactly one of the two buttons is active, so a test that calls this covers
    // both.
    bool ofreceContinuar() {
        const bool continuar = menu->botonContinuar->activeSelf();
        EXPECT_NE(continuar, menu->botonJugar->activeSelf()) << "one of play and continue";
        return continuar;
    }

    // Read while EMENU is being built, so a test has to change it before cargar().
    bool conMusicaTitulos = true;
    engine::Ref<manejadorMenu> menu;
    engine::Ref<engine::AudioSource> titulos, musicaJuego;
};

TEST_F(Menu, PlayOrContinueFollowTheSavedGame) {
    struct Caso {
        const char* que;
        // An empty optional leaves its key out of the store, which is a different case from a
        // stored false.
        std::optional<bool> partida;        // "partidaIniciada"
        std::optional<std::string> escena;  // "escenaActual"
        bool continuar;
        const char* llega;  // the scene play or continue ends in
        bool musicaJuego;
    } casos[] = {
        {"a fresh save", {}, {}, false, "E01_INTRO_B", false},
        {"a game in the kitchen", true, "Casa_Cocina", true, "Casa_Cocina", true},
        {"the intro was left by quitting", true, {}, true, "Casa_Entrada", true},
        {"started stored false", false, "Casa_Cocina", false, "E01_INTRO_B", false},
        {"a saved scene the game no longer has", true, "Casa_Borrada", true, "Casa_Entrada", true},
    };
    for (const auto& c : casos) {
        store().deleteAll();
        // The music outlives the scenes, so it could still be playing from the case before and
        // spoil the check for a case that expects silence.
        musicaJuego->stop();
        if (c.partida) store().setBool("partidaIniciada", *c.partida);
        if (c.escena) store().setString("escenaActual", *c.escena);
        cargar("EMENU");
        frames(1);
        EXPECT_EQ(ofreceContinuar(), c.continuar) << c.que;
        menu->transicion();
        wait(1.1);  // the music fades out, the curtain closes
        // Returns at once for the cases that end in the intro, since no fade is running there.
        terminarFundido();
        EXPECT_EQ(escenaActiva(), c.llega) << c.que;
        EXPECT_EQ(musicaJuego->isPlaying(), c.musicaJuego) << c.que;
        // Holds for the case stored as false too: leaving the menu marks the game as started.
        EXPECT_TRUE(store().getBool("partidaIniciada", false)) << c.que;
    }
}

TEST_F(Menu, ANewGameGoesThroughTheIntroAndAnInterruptedOneContinuesAtTheEntrance) {
    cargar("EMENU");
    frames(1);
    menu->transicion();
    wait(1.1);
    EXPECT_EQ(escenaActiva(), "E01_INTRO_B");
    EXPECT_FALSE(fundido().running());  // the intro comes at once, without a fade
    // The game now counts as started but has no saved scene, which is why the menu offers to
    // continue below and takes Casa_Entrada as its destination.
    EXPECT_FALSE(store().has("escenaActual"));

    // The player quits during the intro; the next launch reaches the menu again.
    cargar("EMENU");
    frames(1);
    EXPECT_TRUE(ofreceContinuar());
    EXPECT_EQ(menu->destino, "Casa_Entrada");

    // This time the intro runs to its end.
    cargar("E01_INTRO_B");
    at("Intro").getComponent<manejadorIntro>()->irJuego();
    EXPECT_FLOAT_EQ(fundido().speed(), 2);
    // The music starts with the call itself, before the fade has brought in the game scene.
    EXPECT_TRUE(musicaJuego->isPlaying());
    terminarFundido();
    EXPECT_EQ(escenaActiva(), "Casa_Entrada");
    EXPECT_EQ(store().getString("escenaActual"), "Casa_Entrada");
}

TEST_F(Menu, TheTransitionFadesMusicAndCurtainTogetherAndTakesOnePress) {
    store().setBool("partidaIniciada", true);
    store().setString("escenaActual", "Casa_Cocina");
    cargar("EMENU");
    frames(1);
    menu->transicion();
    menu->transicion();  // a second press while the menu fades
    EXPECT_EQ(sonado("boton"), 1);
    // Half-way in time the curve stands at 1 - (1 - 0.5)² = 0.75, so the volume has dropped to
    // 0.25 and the curtain's alpha has risen to 0.75.
    wait(0.5);  // both half-way in time, on the default out-quadratic curve
    EXPECT_NEAR(titulos->volume, 0.25f, 0.05f);
    EXPECT_NEAR(menu->cortina->color.a, 0.75f, 0.05f);
    EXPECT_FALSE(fundido().running());
    // Brings the total to 1.1 s: the one-second transition is over and the scene fade has begun
    // but not finished.
    wait(0.6);
    EXPECT_TRUE(fundido().running());
    EXPECT_FLOAT_EQ(fundido().speed(), 4);
    EXPECT_FALSE(titulos->isPlaying());
    terminarFundido();
    // The ignored second press must not show up later either, as a second load or a second start
    // of the music.
    EXPECT_EQ(vecesCargada("Casa_Cocina"), 1);
    EXPECT_EQ(sonado("juego"), 1);
}

TEST_F(Menu, WithoutTitleMusicTheMenuLeavesAfterASecond) {
    conMusicaTitulos = false;
    cargar("EMENU");
    frames(1);
    menu->transicion();
    // 0.9 s and then 1.1 s bracket the one-second delay, which holds even with no music to fade.
    wait(0.9);
    EXPECT_EQ(escenaActiva(), "EMENU");
    wait(0.2);
    EXPECT_EQ(escenaActiva(), "E01_INTRO_B");
}

TEST_F(Menu, OptionsStorePageAndQuit) {
    cargar("EMENU");
    frames(1);
    menu->irOpciones();
    EXPECT_EQ(sonado("boton"), 1);
    EXPECT_EQ(fundido().sceneName(), "OPCIONES");
    EXPECT_FLOAT_EQ(fundido().speed(), 2);

    // On its way out the menu takes no more presses.
    menu->mostrarSitio();
    EXPECT_TRUE(lanzados.empty());
    menu->transicion();
    // Longer than the one-second transition, so an accepted press would have loaded the intro by
    // now.
    wait(2);
    EXPECT_EQ(vecesCargada("E01_INTRO_B"), 0);

    // Loading the scene again gives a new menu that takes presses, unlike the one that was on its
    // way out.
    cargar("EMENU");
    frames(1);
    menu->mostrarSitio();
    ASSERT_EQ(lanzados.size(), 1u);
    // The address as the build set it, one argument, no shell between.
    EXPECT_EQ(lanzados[0], (std::vector<std::string>{"xdg-open", REFUGIO_STORE_URL}));

    EXPECT_FALSE(rt.service<engine::Device>().quitRequested());
    // Opening the store page does not put the menu on its way out: Escape is still heard
    // afterwards.
    key("Escape");
    EXPECT_TRUE(rt.service<engine::Device>().quitRequested());
}

}  // namespace
