// The title screen: the language settled before any label picks its text, the graphics
// quality on small machines, the pulsing title and the way on to the menu.
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "game/core/TraducirUI.h"
#include "game/frontend/escenas_frontend.h"
#include "game/frontend/manejadorTitulo.h"

namespace {

class Titulo : public EscenasFrontend {
  protected:
    Titulo() {
        fuente.escenas["TITULO"] = [this] {
            // Made before the title component, so that only the earliest creation step of
            // the title can put the language in place before this label picks its text.
            auto& e = crear("PulsaTecla");
            etiqueta = &e.addComponent<engine::Text>();
            e.addComponent<TraducirUI>().textoMensaje =
                Texto{"Press any key",          "Pulsa una tecla",   "Premi un tasto",
                      "Appuyez sur une touche", "Drucke eine Taste", true};
            auto& t = crear("Titulo");
            titulo = &t.addComponent<engine::Text>();
            t.addComponent<engine::AudioSource>().clip = clip("inicio", 0.5f);
            t.addComponent<manejadorTitulo>();
        };
        fuente.escenas["EMENU"] = [] {};
        rt.service<engine::Device>().setSystemMemoryMB(8192);
    }
    engine::Device& dispositivo() { return rt.service<engine::Device>(); }

    engine::Ref<engine::Text> etiqueta, titulo;
};

TEST_F(Titulo, TheLanguageIsSettledBeforeAnyLabelPicksItsText) {
    struct Caso {
        const char* que;
        const char* guardado;  // nullptr: a fresh save file
        const char* sistema;
        const char* idioma;
        const char* etiqueta;
    } casos[] = {
        {"first launch on a French system", nullptr, "fr", "FR", "Appuyez sur une touche"},
        {"Italian stored, on a German system", "IT", "de", "IT", "Premi un tasto"},
        {"first launch on a Portuguese system", nullptr, "pt", "EN", "Press any key"},
        {"Spanish stored, on an English system", "ES", "en", "ES", "Pulsa una tecla"},
    };
    for (const auto& c : casos) {
        store().deleteAll();
        if (c.guardado) store().setString("IdiomaActual", c.guardado);
        GameManager::idiomaSistemaForzado = c.sistema;
        cargar("TITULO");
        EXPECT_EQ(GameManager::Idioma, c.idioma) << c.que;
        EXPECT_EQ(store().getString("IdiomaActual"), c.idioma) << c.que;
        EXPECT_EQ(etiqueta->text, c.etiqueta) << c.que;
    }
}

TEST_F(Titulo, ASmallMachineRunsAtTheLowestQuality) {
    const int porDefecto = dispositivo().qualityLevel();
    ASSERT_GT(porDefecto, 0);
    struct Caso {
        int memoria;
        int calidad;
    } casos[] = {{1499, 0}, {512, 0}, {1500, porDefecto}, {16384, porDefecto}};
    for (const auto& c : casos) {
        dispositivo().setQualityLevel(porDefecto);
        dispositivo().setSystemMemoryMB(c.memoria);
        rt.log().clear();
        cargar("TITULO");
        EXPECT_EQ(dispositivo().qualityLevel(), c.calidad) << c.memoria;
        EXPECT_TRUE(enLog(std::to_string(c.memoria))) << c.memoria;
    }
}

TEST_F(Titulo, TheTitlePulsesSlowlyForEver) {
    cargar("TITULO");
    struct Paso {
        double segundos;
        float alfa;
    } pasos[] = {{0.5, 0.525f}, {0.5, 0.05f}, {1, 1}, {1, 0.05f}, {0.5, 0.525f}};
    for (const auto& p : pasos) {
        wait(p.segundos);
        EXPECT_NEAR(titulo->color.a, p.alfa, 0.02f) << rt.time().time;
    }
}

TEST_F(Titulo, HoldingAKeyRestartsTheSoundAndLoadsTheMenuOnce) {
    cargar("TITULO");
    frames(1);
    auto& in = rt.service<engine::Input>();
    in.keyDown("Space");
    frames(30);
    EXPECT_EQ(sonado("inicio"), 30);  // restarted every frame while held
    frames(29);
    EXPECT_FALSE(fundido().running());  // not yet a second after the first frame of input
    frames(2);
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "EMENU");
    EXPECT_FLOAT_EQ(fundido().speed(), 3);
    EXPECT_EQ(fundido().color(), engine::Color::black());
    wait(3);  // still held, over the load and beyond
    in.keyUp("Space");
    frames(2);
    EXPECT_EQ(escenaActiva(), "EMENU");
    EXPECT_EQ(vecesCargada("EMENU"), 1);
}

TEST_F(Titulo, WithoutInputTheTitleStays) {
    cargar("TITULO");
    wait(3);
    EXPECT_EQ(escenaActiva(), "TITULO");
    EXPECT_EQ(sonado("inicio"), 0);
    // A click counts as input too.
    auto& in = rt.service<engine::Input>();
    in.pointerDown();
    frames(1);
    in.pointerUp();
    wait(1.5);
    EXPECT_EQ(escenaActiva(), "EMENU");
}

}  // namespace
