// The language rules: the system language mapped to a code, the selection of a Texto's
// string, and the label that shows it.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/platform/locale.h"
#include "engine/store/store.h"
#include "game/core/GameManager.h"
#include "game/core/TraducirUI.h"

namespace {

// Maps system and environment languages to codes, then follows the current code through
// seleccionarTexto() to the string a TraducirUI label writes. The fixture holds nothing: the
// language lives in GameManager::Idioma, so a test that depends on it sets it first. The tests
// that need a store or a scene build their own Runtime.
class Idioma : public ::testing::Test {};

TEST_F(Idioma, SystemLanguageMapsToACodeAndAnyOtherIsEnglish) {
    struct Case {
        const char* sistema;
        const char* codigo;
    } cases[] = {{"es", "ES"}, {"it", "IT"}, {"fr", "FR"}, {"en", "EN"},
                 {"de", "DE"}, {"pt", "EN"}, {"ja", "EN"}, {"", "EN"}};
    for (auto& c : cases) {
        // A value that no row expects, so a code left by the row before cannot pass for a detected
        // one; four of the rows expect EN.
        GameManager::Idioma = "XX";
        GameManager::idiomaSistemaForzado = c.sistema;
        EXPECT_EQ(GameManager::detectarIdioma(), c.codigo) << c.sistema;
        EXPECT_EQ(GameManager::Idioma, c.codigo);
    }
}

// An empty variable, or one set to C, passes the question on to the next. Only the leading
// language of a value is kept: de:fr gives de, and it_IT@euro gives it.
TEST_F(Idioma, LocaleVariablesAreReadInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* lang;
    } cases[] = {
        {{{"LANGUAGE", "de:fr"}, {"LC_ALL", "es_ES.UTF-8"}}, "de"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "es_ES.UTF-8"}, {"LANG", "fr_FR"}}, "es"},
        {{{"LC_MESSAGES", "it_IT@euro"}, {"LANG", "fr_FR"}}, "it"},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {{{"LC_ALL", "C"}, {"LANG", "fr_CA"}}, "fr"},  // "C" names no language
        {{}, ""},
    };
    for (auto& c : cases) {
        // Answers like getenv: null for an unset variable, which differs from the empty LANGUAGE
        // of the second row. The returned pointer belongs to the row's own map, which outlives the
        // call.
        auto get = [&](const char* n) -> const char* {
            auto it = c.env.find(n);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::systemLanguageFrom(get), c.lang);
    }
}

TEST_F(Idioma, TextoPicksTheCurrentLanguageWithoutFallingBack) {
    // Assigned, but with DE empty: German then yields the empty string, not the English one.
    // English is for unknown codes, and case matters, so es gives Locked while ES gives Cerrado.
    Texto t{"Locked", "Cerrado", "Chiuso", "Ferme", "", true};
    struct Case {
        const char* idioma;
        const char* esperado;
    } cases[] = {{"ES", "Cerrado"}, {"EN", "Locked"}, {"IT", "Chiuso"}, {"FR", "Ferme"},
                 {"DE", ""},        {"es", "Locked"}, {"PT", "Locked"}};
    for (auto& c : cases) {
        GameManager::Idioma = c.idioma;
        std::string destino = "designer";
        seleccionarTexto(t, destino);
        EXPECT_EQ(destino, c.esperado) << c.idioma;
    }
    // An empty Texto keeps what the designer typed.
    std::string destino = "designer";
    seleccionarTexto(Texto{}, destino);
    EXPECT_EQ(destino, "designer");
}

TEST_F(Idioma, StartValuesComeFromTheStoreOncePerRun) {
    engine::Runtime rt;
    rt.store().setBool("mostrarHotspots", false);
    rt.store().setBool("invertirEje", true);
    GameManager::usar(rt.store());
    EXPECT_FALSE(GameManager::mostrarHotspots);
    EXPECT_TRUE(GameManager::camaraInvertida);
    // Deleting the save file later does not reset them.
    rt.store().deleteAll();
    // Reading again would now find an empty store and lose the inverted camera, so the kept values
    // show that this call computes nothing anew.
    GameManager::usar(rt.store());
    EXPECT_FALSE(GameManager::mostrarHotspots);
    EXPECT_TRUE(GameManager::camaraInvertida);
    EXPECT_TRUE(GameManager::personajeActivo);
}

TEST_F(Idioma, LabelShowsItsTextInTheCurrentLanguage) {
    engine::Runtime rt;
    // Set after the Runtime is built, because a fresh one starts with the default language.
    GameManager::Idioma = "FR";
    engine::Text* label = nullptr;
    TraducirUI* t = nullptr;
    engine::Text* plain = nullptr;
    rt.loadSceneNow("UI", [&](engine::Scene& s) {
        auto& o = rt.createObject("Jugar", nullptr, &s);
        label = &o.addComponent<engine::Text>();
        label->text = "Play";
        t = &o.addComponent<TraducirUI>();
        // The label picks its string only after this builder has run, so a field assigned after
        // addComponent() still counts.
        t->textoMensaje = Texto{"Play", "Jugar", "Gioca", "Jouer", "Spielen", true};
        auto& p = rt.createObject("Sin", nullptr, &s);
        plain = &p.addComponent<engine::Text>();
        plain->text = "Old";
        p.addComponent<TraducirUI>().texto = "Designer";
    });
    EXPECT_EQ(label->text, "Jouer");
    EXPECT_EQ(t->texto, "Jouer");
    // No Texto: the designer's string is written as it stands.
    EXPECT_EQ(plain->text, "Designer");
}

}  // namespace
