// The help panel: the hint the rules pick from the progress, the language it shows in, the
// panel's fades, and the visited keys that view nodes record.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/fixture.h"
#include "game/messages/actualizarClaveAyuda.h"
#include "game/messages/manejadorAyuda.h"

namespace {

// Hint i reads "Hint i" in English and "Pista i" in Spanish, "Suggerimento i" in Italian.
Texto pista(int i) {
    const std::string n = std::to_string(i);
    return Texto{"Hint " + n, "Pista " + n, "Suggerimento " + n, "Indice " + n, "Tipp " + n, true};
}

class Ayuda : public GameFixture {
  protected:
    void construir(int entradas = 50) {
        scene("Casa_Entrada", [&] {
            auto& panel = make("PanelAyuda");
            auto& fondo = panel.addComponent<engine::Image>();
            fondo.color.a = 0;
            auto& texto = make("TextoAyuda", &panel).addComponent<engine::Text>();
            texto.color.a = 0;
            auto& boton = make("BotonAyuda");
            ayuda = &boton.addComponent<manejadorAyuda>();
            ayuda->fondoAyuda = &fondo;
            ayuda->textoAyuda = &texto;
            for (int i = 0; i < entradas; ++i) ayuda->baseDatos.push_back(pista(i));
            auto& piano = make("VistaPiano");
            piano.addComponent<actualizarClaveAyuda>().llaveSalvado = "pianoVisitado";
        });
    }
    void marcar(std::initializer_list<const char*> llaves) {
        for (const char* k : llaves) store().setBool(k, true);
    }
    const std::string& mostrado() { return ayuda->textoAyuda->text; }
    float alfaFondo() { return ayuda->fondoAyuda->color.a; }
    float alfaTexto() { return ayuda->textoAyuda->color.a; }

    engine::Ref<manejadorAyuda> ayuda;
};

TEST_F(Ayuda, TheRulesPickTheFirstReachedStepNotYetDone) {
    struct Caso {
        const char* que;
        std::vector<const char*> hechas;
        int pista;
    } casos[] = {
        {"a fresh game", {}, 0},
        {"the piano seen, not solved", {"pianoVisitado"}, 1},
        {"the piano solved: the telephone comes before the corkscrew",
         {"pianoVisitado", "pianoResuleto"},
         2},
        {"rule 11 before rule 12", {"barResuelto", "piscinaAbierta"}, 21},
        {"rule 11 done: rule 12 speaks",
         {"barResuelto", "RelojPadresResuelto", "piscinaAbierta"},
         11},
        {"the vault reached, no bar lowered", {"puertaSalaControlAbierta"}, 48},
        {"the third bar lowered", {"puertaSalaControlAbierta", "BarraBajada2"}, 49},
        {"every bar lowered", {"puertaSalaControlAbierta", "BarraBajada2", "BarraBajada3"}, 0},
        {"steps done without their places reached", {"BarraBajada0", "BarraBajada1"}, 0},
        {"the women's control room: bar 0 then bar 1",
         {"salaControlMujeresAbierta", "BarraBajada0"},
         47},
    };
    for (const auto& c : casos) {
        store().deleteAll();
        for (const char* k : c.hechas) store().setBool(k, true);
        EXPECT_EQ(manejadorAyuda::elegirPista(store()), c.pista) << c.que;
    }
}

TEST_F(Ayuda, AKeyStoredFalseCountsAsNotDone) {
    marcar({"pianoVisitado"});
    store().setBool("pianoResuleto", false);
    EXPECT_EQ(manejadorAyuda::elegirPista(store()), 1);
    // A reached key stored as another kind of value reads as not reached.
    store().deleteAll();
    store().setString("barVisitado", "si");
    EXPECT_EQ(manejadorAyuda::elegirPista(store()), 0);
}

TEST_F(Ayuda, ThePanelShowsTheChosenHintInTheCurrentLanguage) {
    struct Caso {
        const char* idioma;
        const char* esperado;
    } casos[] = {
        {"ES", "Pista 21"}, {"IT", "Suggerimento 21"}, {"EN", "Hint 21"}, {"PT", "Hint 21"}};
    construir();
    marcar({"barResuelto", "piscinaAbierta"});
    for (const auto& c : casos) {
        GameManager::Idioma = c.idioma;
        ayuda->mostrarAyuda();
        EXPECT_EQ(mostrado(), c.esperado) << c.idioma;
        EXPECT_EQ(ayuda->pista, c.esperado) << c.idioma;
    }
}

TEST_F(Ayuda, AVisitedKeyRecordedByTheViewNodeChangesTheNextHint) {
    construir();
    ayuda->mostrarAyuda();
    EXPECT_EQ(mostrado(), "Hint 0");
    // What the piano's view node sends when it is entered.
    at("VistaPiano").send("ActualizarAyuda");
    EXPECT_TRUE(store().getBool("pianoVisitado", false));
    ayuda->mostrarAyuda();
    EXPECT_EQ(mostrado(), "Hint 1");
}

TEST_F(Ayuda, ThePanelFadesInAndGoesFiveSecondsAfterTheFirstPress) {
    construir();
    ayuda->mostrarAyuda();
    wait(1.05);
    EXPECT_NEAR(alfaFondo(), 0.5f, 1e-4);
    EXPECT_NEAR(alfaTexto(), 1.0f, 1e-4);
    wait(1);  // 2 s after the first press: progress changed, a second press
    marcar({"pianoVisitado"});
    ayuda->mostrarAyuda();
    EXPECT_EQ(mostrado(), "Hint 1");  // the text changes at once
    wait(1.5);                        // 3.5 s
    EXPECT_NEAR(alfaTexto(), 1.0f, 1e-4);
    EXPECT_NEAR(alfaFondo(), 0.5f, 1e-4);
    wait(1.6);  // 5.1 s: gone, though the second press was only 3.1 s ago
    EXPECT_NEAR(alfaFondo(), 0, 1e-4);
    EXPECT_NEAR(alfaTexto(), 0, 1e-4);
    wait(2.5);  // the second press's own fade-out changes nothing
    EXPECT_NEAR(alfaFondo(), 0, 1e-4);
    EXPECT_NEAR(alfaTexto(), 0, 1e-4);
}

TEST_F(Ayuda, AShortHintTableFallsBackToTheGeneralHint) {
    construir(/*entradas*/ 10);
    marcar({"barResuelto", "piscinaAbierta"});  // hint 21, which this table lacks
    ayuda->mostrarAyuda();
    EXPECT_EQ(mostrado(), "Hint 0");
    EXPECT_FALSE(rt.log().lines().empty());
}

TEST_F(Ayuda, APanelTheSceneLeftEmptyStillPicksTheHint) {
    construir();
    ayuda->fondoAyuda.reset();
    ayuda->textoAyuda.reset();
    marcar({"pianoVisitado"});
    ayuda->mostrarAyuda();
    frames(2);
    EXPECT_EQ(ayuda->pista, "Hint 1");
}

}  // namespace
