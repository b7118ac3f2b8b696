// The options' language buttons mark the language the game is in, each time the panel shows.
#include "game/frontend/marcaIdioma.h"
#include "tests/game/fixture.h"

namespace {

// Builds a panel with three language buttons, each with its own mark object, and checks which
// marks are active when the panel is first built and after it is hidden and shown again in another
// language.
class MarcaIdioma : public GameFixture {
  protected:
    void SetUp() override {
        engine::Runtime::Scope here(rt);
        GameManager::Idioma = "ES";
        scene("OPCIONES", [&] {
            panel = &make("PanelLenguaje");
            for (const char* codigo : {"EN", "ES", "DE"}) {
                engine::Object& boton = make(codigo, panel);
                auto& m = boton.addComponent<marcaIdioma>();
                m.codigo = codigo;
                m.marca = &make("Marca", &boton);
            }
        });
    }
    bool marcado(const std::string& codigo) {
        return at("PanelLenguaje/" + codigo + "/Marca").activeSelf();
    }
    engine::Object* panel = nullptr;
};

TEST_F(MarcaIdioma, OnlyTheCurrentLanguageIsMarkedEachTimeThePanelShows) {
    EXPECT_FALSE(marcado("EN"));
    EXPECT_TRUE(marcado("ES"));
    EXPECT_FALSE(marcado("DE"));
    panel->setActive(false);
    {
        engine::Runtime::Scope here(rt);
        GameManager::Idioma = "DE";
    }
    // No frame runs between showing the panel and the checks, so the marks must already be right
    // when setActive returns.
    panel->setActive(true);
    EXPECT_FALSE(marcado("ES"));
    EXPECT_TRUE(marcado("DE"));
}

}  // namespace
