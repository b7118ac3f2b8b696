// The ending: the closing text typed after the closing sequence, and the restart button.
#include <gtest/gtest.h>

#include "game/frontend/escenas_frontend.h"
#include "game/frontend/manejadorFinal.h"
#include "game/frontend/manejadorMenu.h"
#include "game/inventory/BaseDatosItems.h"

namespace {

// Loads a small ending scene and a small menu scene by name, then checks how the closing text is
// typed over time and what the restart leaves behind. The constructor only registers the scenes.
// Their objects are made on loading, so inv and final_ are filled by loading FINAL, and menu once
// the fade started by the restart has loaded EMENU.
class Final : public EscenasFrontend {
  protected:
    Final() {
        rt.service<BaseDatosItems>().agregar(Item{0, "icono", "Key", "Llave", "", "", ""});
        fuente.escenas["FINAL"] = [this] {
            inv = &crear("Inventario").addComponent<inventario>();
            auto& o = crear("Cierre");
            auto& texto = o.addComponent<engine::Text>();
            texto.text = "...";  // the scene's placeholder
            final_ = &o.addComponent<manejadorFinal>();
            final_->mensaje = &texto;
            final_->textoMensaje = Texto{"<b>The end</b> of the night", "<b>Fin</b> de la noche",
                                         "<b>Fine</b> della notte",     "<b>Fin</b> de la nuit",
                                         "<b>Ende</b> der Nacht",       true};
        };
        fuente.escenas["EMENU"] = [this] {
            menu = &crear("Menu").addComponent<manejadorMenu>();
            menu->botonJugar = &crear("Jugar");
            auto& continuar = crear("Continuar");
            continuar.setActive(false);
            menu->botonContinuar = &continuar;
        };
    }
    const std::string& mostrado() { return final_->mensaje->text; }

    engine::Ref<inventario> inv;
    engine::Ref<manejadorFinal> final_;
    engine::Ref<manejadorMenu> menu;
};

TEST_F(Final, TheClosingTextIsTypedFrom45sOver15sInTheLanguage) {
    struct Caso {
        const char* idioma;
        // PT has no text among the five the scene gives, and the English one is expected for it.
        const char* texto;
    } casos[] = {{"FR", "<b>Fin</b> de la nuit"}, {"PT", "<b>The end</b> of the night"}};
    for (const auto& c : casos) {
        GameManager::Idioma = c.idioma;
        cargar("FINAL");
        // Stops 0.1 s short of the start at 45 s, so the placeholder must still stand.
        wait(44.9);
        EXPECT_EQ(mostrado(), "...") << c.idioma;
        // 44.9 + 7.6 = 52.5 s, which is 7.5 s into the 15 s of typing. The next wait ends at 60.1
        // s, just past the end.
        wait(7.6);  // half-way
        const std::string mitad = mostrado();
        EXPECT_NE(mitad, c.texto) << c.idioma;
        EXPECT_EQ(mitad.rfind("<b>", 0), 0u) << "the tag comes whole: " << mitad;
        // Neither text contains a digit, so one found here could not come from the text.
        EXPECT_EQ(mitad.find_first_of("0123456789"), std::string::npos) << mitad;
        wait(7.6);
        EXPECT_EQ(mostrado(), c.texto) << c.idioma;
    }
}

TEST_F(Final, RestartBeforeTheTypingWipesTheSaveAndTheMenuOffersPlay) {
    GameManager::Idioma = "IT";
    store().setBool("partidaIniciada", true);
    store().setString("escenaActual", "Bunker02_PasilloDistribuidor");
    store().setString("IdiomaActual", "IT");
    store().setInts("arregloItems", {0});
    cargar("FINAL");
    wait(2);
    ASSERT_EQ(inv->cantidad(), 1);
    final_->reinicarJuego();
    // The stored language goes with the rest, yet the language in use must still be IT once the
    // menu is reached.
    EXPECT_TRUE(store().keys().empty());
    EXPECT_EQ(inv->cantidad(), 0);
    EXPECT_EQ(fundido().sceneName(), "EMENU");
    EXPECT_FLOAT_EQ(fundido().speed(), 4);
    terminarFundido();
    EXPECT_EQ(escenaActiva(), "EMENU");
    EXPECT_TRUE(menu->botonJugar->activeSelf());
    EXPECT_FALSE(menu->botonContinuar->activeSelf());
    EXPECT_EQ(GameManager::Idioma, "IT");
}

TEST_F(Final, AnEndingWithoutTextOrInventoryStillRestarts) {
    // Replaces the constructor's scene, which must happen before the load: no inventory is made
    // and mensaje is not set.
    fuente.escenas["FINAL"] = [this] { final_ = &crear("Cierre").addComponent<manejadorFinal>(); };
    store().setBool("partidaIniciada", true);
    cargar("FINAL");
    wait(1);
    final_->reinicarJuego();
    EXPECT_FALSE(store().has("partidaIniciada"));
    terminarFundido();
    EXPECT_EQ(escenaActiva(), "EMENU");
}

}  // namespace
