// The two volume settings: the music slider over the title and game music, the master
// slider over all sound, the stored volume applied where there is no slider, and the
// button that stops the game music.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/ui_binding.h"
#include "game/core/cambiarVolumen.h"
#include "game/core/cargarSonido.h"
#include "game/core/pararMusica.h"
#include "game/core/sonidoGeneral.h"
#include "game/frontend/escenas_frontend.h"

namespace {

constexpr const char* kLlaveMusica = "volumenMusica";

class Volumenes : public EscenasFrontend {
  protected:
    Volumenes() {
        fuente.escenas["OPCIONES"] = [this] {
            titulos = &musicaTitulos();
            auto& canvas = lienzo();
            // Both sliders span x 540..740 on the 1280x720 screen.
            auto& m = elementoUI("Musica", canvas, {0, 100}, {200, 20});
            musica = &m.addComponent<engine::Slider>();
            m.addComponent<cambiarVolumen>().llaveSalvado = kLlaveMusica;
            musica->onValueChanged = {enlace(m, "cambiarVolumen")};
            auto& g = elementoUI("General", canvas, {0, -100}, {200, 20});
            general = &g.addComponent<engine::Slider>();
            g.addComponent<sonidoGeneral>();
            general->onValueChanged = {enlace(g, "sonidoGeneral")};
        };
        // A game scene: no slider, the stored music volume put on its own music at creation.
        fuente.escenas["Casa_Entrada"] = [this] {
            titulos = &musicaTitulos();
            auto& o = crear("Ambiente");
            ambiente = &o.addComponent<engine::AudioSource>();
            ambiente->clip = clip("ambiente", 60);
            o.addComponent<cargarSonido>().llaveSalvado = kLlaveMusica;
            auto& parar = crear("Radio");
            parar.addComponent<pararMusica>();
        };
        juego = &sistemaConMusica();
        juego->play();
    }

    engine::AudioSource& musicaTitulos() {
        auto& o = crear("MusicaTitulos");
        o.setTag("musicaTitulos");
        auto& s = o.addComponent<engine::AudioSource>();
        s.clip = clip("titulos", 60);
        s.loop = true;
        s.playOnAwake = true;
        return s;
    }
    static engine::UiBinding enlace(engine::Object& o, const char* componente) {
        engine::UiBinding b;
        b.target.reset(&o);
        b.component = componente;
        b.op = "SetVolume";
        return b;
    }
    // A press on a slider at `fraccion` of its width, released in the next frame.
    void pulsarDeslizador(engine::Slider& s, float fraccion) {
        auto r = rt.service<engine::Ui>().screenRect(s.object()).value();
        auto& in = rt.service<engine::Input>();
        in.setPointer({r.min.x + r.size.x * fraccion, r.center().y});
        in.pointerDown();
        frames(1);
        in.pointerUp();
    }
    float maestro() { return rt.service<engine::Audio>().masterVolume(); }

    engine::Ref<engine::AudioSource> juego, titulos, ambiente;
    engine::Ref<engine::Slider> musica, general;
};

TEST_F(Volumenes, AFreshStoreShowsTheDefaultsAndStoresNothingForTheMusic) {
    cargar("OPCIONES");
    frames(1);
    EXPECT_FLOAT_EQ(musica->value, 0.7f);
    EXPECT_FLOAT_EQ(titulos->volume, 0.7f);
    EXPECT_FLOAT_EQ(juego->volume, 0.7f);
    EXPECT_FLOAT_EQ(general->value, 1.0f);
    EXPECT_FLOAT_EQ(maestro(), 1.0f);
    // The music slider was set silently: nothing reached the store through its listener.
    EXPECT_FALSE(store().has(kLlaveMusica));
}

TEST_F(Volumenes, StoredVolumesComeBackAndARestartBringsTheDefaults) {
    store().setFloat(kLlaveMusica, 0.3f);
    store().setFloat("vSonido", 0.4f);
    cargar("OPCIONES");
    frames(1);
    EXPECT_FLOAT_EQ(musica->value, 0.3f);
    EXPECT_FLOAT_EQ(titulos->volume, 0.3f);
    EXPECT_FLOAT_EQ(juego->volume, 0.3f);
    EXPECT_FLOAT_EQ(general->value, 0.4f);
    EXPECT_FLOAT_EQ(maestro(), 0.4f);

    store().deleteAll();
    cargar("OPCIONES");
    frames(1);
    EXPECT_FLOAT_EQ(musica->value, 0.7f);
    EXPECT_FLOAT_EQ(juego->volume, 0.7f);
    EXPECT_FLOAT_EQ(general->value, 1.0f);
    EXPECT_FLOAT_EQ(maestro(), 1.0f);
}

TEST_F(Volumenes, MovingTheMusicSliderChangesBothMusicsInThatFrameAndStoresIt) {
    cargar("OPCIONES");
    frames(1);
    struct Cambio {
        uint64_t frame;
        std::string fuente;
        float volumen;
    };
    std::vector<Cambio> cambios;
    grabadora->onEvent = [&](const engine::AudioEvent& e) {
        if (e.kind == engine::AudioEvent::Kind::Volume)
            cambios.push_back({rt.time().frame, e.label, e.volume});
    };
    const uint64_t frameDelToque = rt.time().frame + 1;
    pulsarDeslizador(*musica, 0.25f);
    grabadora->onEvent = nullptr;

    EXPECT_FLOAT_EQ(musica->value, 0.25f);
    EXPECT_FLOAT_EQ(store().getFloat(kLlaveMusica, -1), 0.25f);
    int oidas = 0;
    for (const auto& c : cambios) {
        EXPECT_EQ(c.frame, frameDelToque) << c.fuente;
        EXPECT_FLOAT_EQ(c.volumen, 0.25f) << c.fuente;
        if (c.fuente.find("Sistema") != std::string::npos ||
            c.fuente.find("MusicaTitulos") != std::string::npos)
            ++oidas;
    }
    EXPECT_EQ(oidas, 2);
    // The master volume is another setting.
    EXPECT_FLOAT_EQ(maestro(), 1.0f);
}

TEST_F(Volumenes, TheMasterSliderSetsTheEngineVolumeWhichOutlivesTheScreen) {
    EXPECT_FLOAT_EQ(maestro(), 1.0f);  // full until a master slider has existed
    cargar("OPCIONES");
    frames(1);
    pulsarDeslizador(*general, 0.5f);
    EXPECT_FLOAT_EQ(maestro(), 0.5f);
    EXPECT_FLOAT_EQ(store().getFloat("vSonido", -1), 0.5f);
    EXPECT_FLOAT_EQ(juego->volume, 0.7f);  // the music setting stays as it was

    cargar("Casa_Entrada");
    frames(5);
    EXPECT_FLOAT_EQ(maestro(), 0.5f);
}

TEST_F(Volumenes, AScreenWithoutSliderAppliesTheStoredMusicVolumeOnceAtCreation) {
    struct Caso {
        bool guardado;
        float esperado;
    } casos[] = {{false, 0.7f}, {true, 0.2f}};
    for (const auto& c : casos) {
        store().deleteAll();
        if (c.guardado) store().setFloat(kLlaveMusica, c.esperado);
        cargar("Casa_Entrada");
        frames(1);
        EXPECT_FLOAT_EQ(titulos->volume, c.esperado);
        EXPECT_FLOAT_EQ(ambiente->volume, c.esperado);
        // Nothing afterwards: a later change of the store is not followed.
        store().setFloat(kLlaveMusica, 0.9f);
        frames(2);
        EXPECT_FLOAT_EQ(ambiente->volume, c.esperado);
    }
}

TEST_F(Volumenes, AClickOnTheRadioStopsTheGameMusic) {
    cargar("Casa_Entrada");
    frames(1);
    ASSERT_TRUE(juego->isPlaying());
    click(at("Radio"));
    EXPECT_FALSE(juego->isPlaying());
    EXPECT_TRUE(titulos->isPlaying());
}

}  // namespace
