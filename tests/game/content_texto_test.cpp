// Texto fields filled by the content loader: from the text tables by id, or inline, with a
// clear line for a missing text or language.

#include <gmock/gmock.h>

#include "game/core/GameManager.h"
#include "game/core/Texto.h"
#include "game/core/TraducirUI.h"
#include "tests/engine/content/content_test_support.h"

using ::testing::Contains;

namespace {

// Loads a scene with one TraducirUI label and checks how its textoMensaje is filled or refused.
// SetUp() writes one table per language, labelScene() writes the scene around the field's JSON,
// and loading fills the field before the label picks its string. A test therefore sets
// GameManager::Idioma and writes the scene before it loads.
class ContentTexto : public content_test::ContentTest {
  protected:
    void SetUp() override {
        const char* tables[][2] = {
            {"EN", "Hello"}, {"ES", "Hola"}, {"IT", "Ciao"}, {"FR", "Salut"}, {"DE", "Hallo"}};
        for (auto& [lang, text] : tables)
            write(std::string("texts/") + lang + ".json",
                  std::string(R"({"saludo": ")") + text + R"(", "parcial": "x"})");
        // Replaces the German table written by the loop, leaving one text that the other four
        // languages have and DE lacks.
        write("texts/DE.json", R"({"saludo": "Hallo"})");  // "parcial" lacks German
    }

    // texto is pasted in as raw JSON, so a text id must bring its own quotes and an inline text
    // its braces.
    void labelScene(const std::string& texto) {
        scene("S",
              R"([{"name": "Etiqueta", "components": [{"type": "TraducirUI", "textoMensaje": )" +
                  texto + "}]}]");
    }
    TraducirUI* label() { return comp<TraducirUI>("Etiqueta"); }
};

TEST_F(ContentTexto, ATextIdTakesTheStringOfEveryLanguageFromTheTables) {
    labelScene(R"("saludo")");
    GameManager::Idioma = "IT";
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    TraducirUI* t = label();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->textoMensaje.asignado);
    EXPECT_EQ(t->textoMensaje.EN, "Hello");
    EXPECT_EQ(t->textoMensaje.ES, "Hola");
    EXPECT_EQ(t->textoMensaje.FR, "Salut");
    EXPECT_EQ(t->textoMensaje.DE, "Hallo");
    EXPECT_EQ(t->texto, "Ciao");  // picked at creation, in the current language
}

TEST_F(ContentTexto, AnInlineTextNeedsNoTable) {
    labelScene(R"({"EN": "e", "ES": "s", "IT": "i", "FR": "f", "DE": "d"})");
    GameManager::Idioma = "DE";
    ASSERT_TRUE(load("S")) << rt.lastLoadError;
    EXPECT_EQ(label()->texto, "d");
}

TEST_F(ContentTexto, AMissingTextOrLanguageRefusesTheSceneWithTheFieldNamed) {
    loader.attach(rt);
    labelScene(R"("no.existe")");
    EXPECT_FALSE(rt.loadSceneNow("S"));
    EXPECT_THAT(errors(), Contains("scenes/S.json: Etiqueta: TraducirUI.textoMensaje: text "
                                   "\"no.existe\" has no EN string"));

    labelScene(R"("parcial")");
    // Takes in the rewritten scene before the second load. ElementsAre then demands exactly one
    // error, so nothing of the first refusal may linger and only DE may be reported.
    loader.reload();
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("S"));
    EXPECT_THAT(errors(), testing::ElementsAre("scenes/S.json: Etiqueta: TraducirUI.textoMensaje: "
                                               "text \"parcial\" has no DE string"));
    EXPECT_THAT(loader.check(),
                Contains("texts/DE.json: parcial: missing in DE (EN, ES, FR, IT have it)"));
}

// IT, FR and DE are all absent; the expected line names IT, the first of them in the order EN, ES,
// IT, FR, DE.
TEST_F(ContentTexto, AnInlineTextMustHaveAllFiveLanguages) {
    labelScene(R"({"EN": "e", "ES": "s"})");
    loader.attach(rt);
    EXPECT_FALSE(rt.loadSceneNow("S"));
    EXPECT_THAT(errors(), Contains("scenes/S.json: Etiqueta: TraducirUI.textoMensaje: inline text "
                                   "lacks its IT string"));
}

}  // namespace
