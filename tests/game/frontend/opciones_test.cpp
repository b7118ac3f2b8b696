// The options screen: its panels, the five languages, the restart and the inverted axis.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_binding.h"
#include "game/core/TraducirUI.h"
#include "game/frontend/escenas_frontend.h"
#include "game/frontend/manejadorMenu.h"
#include "game/frontend/manejadorOpciones.h"
#include "game/frontend/opcionInvertireje.h"
#include "game/inventory/BaseDatosItems.h"

namespace {

// Target, component and method are stored by name, as scene data would hold them, so the compiler
// does not notice a handler that has been renamed; the strings must be changed by hand.
engine::UiBinding enlace(engine::Object& o, const char* componente, const char* op) {
    engine::UiBinding b;
    b.target.reset(&o);
    b.component = componente;
    b.op = op;
    return b;
}

// Holds builders for the options screen and the two scenes it leads to. Loading a scene runs its
// builder, which fills the Refs below again, so a test reads them after the load and must not keep
// plain pointers across one.
class Opciones : public EscenasFrontend {
  protected:
    Opciones() {
        // Ids 0 to 2 exist before any scene is built, so the saved list {2, 0} of the restart test
        // finds both its items.
        for (int i = 0; i < 3; ++i)
            rt.service<BaseDatosItems>().agregar(
                Item{i, "icono", "Item", "Objeto", "Oggetto", "Objet", "Ding"});
        fuente.escenas["OPCIONES"] = [this] {
            // The builder does not hand this inventory to the options component. The tests reach
            // it through opciones->inv, which the component has to fill itself.
            inv = &crear("Inventario").addComponent<inventario>();
            auto& canvas = lienzo();
            auto& principal = crear("Principal", &canvas);
            principal.addComponent<engine::AudioSource>().clip = clip("boton", 0.2f);
            // The back button and the toggle are children of this group, while the two panels are
            // its siblings. Switching the group off can therefore block the controls behind a
            // panel without blocking the panel.
            principal.addComponent<engine::CanvasGroup>();
            opciones = &principal.addComponent<manejadorOpciones>();
            auto& volver = elementoUI("Volver", principal, {0, -200});
            volver.addComponent<engine::Button>().onClick = {
                enlace(principal, "manejadorOpciones", "volverMenu")};
            auto& eje = elementoUI("Invertir", principal, {0, 0}, {40, 40});
            eje.addComponent<engine::Toggle>().onValueChanged = {
                enlace(eje, "opcionInvertireje", "activarIndicadores")};
            eje.addComponent<opcionInvertireje>();
            auto& titulo = crear("Titulo", &canvas);
            etiqueta = &titulo.addComponent<engine::Text>();
            // The French title carries "(FR)" because it would otherwise equal the English one,
            // and a mix-up of the two languages would pass.
            titulo.addComponent<TraducirUI>().textoMensaje =
                Texto{"Options", "Opciones", "Opzioni", "Options (FR)", "Optionen", true};
            auto& reiniciar = crear("PanelReiniciar", &canvas);
            reiniciar.setActive(false);
            opciones->panelReiniciar = &reiniciar;
            auto& lenguaje = crear("PanelLenguaje", &canvas);
            lenguaje.setActive(false);
            opciones->panelLenguaje = &lenguaje;
        };
        // The continue button starts hidden and the play button shown, the state the menu has to
        // end in when there is no saved game.
        fuente.escenas["EMENU"] = [this] {
            auto& m = crear("Menu");
            menu = &m.addComponent<manejadorMenu>();
            menu->botonJugar = &crear("Jugar");
            auto& continuar = crear("Continuar");
            continuar.setActive(false);
            menu->botonContinuar = &continuar;
        };
        fuente.escenas["CREDITOS"] = [] {};
    }

    // Presses through the pointer at the centre of the element's screen rectangle instead of
    // calling the handler, so whatever blocks input on screen counts. Both pointer events are
    // queued before the single frame that handles them.
    void pulsar(engine::Object& o) {
        auto r = rt.service<engine::Ui>().screenRect(o).value();
        auto& in = rt.service<engine::Input>();
        in.setPointer(r.center());
        in.pointerDown();
        in.pointerUp();
        frames(1);
    }
    bool visible(const char* panel) { return at(std::string("Canvas/") + panel).activeSelf(); }

    engine::Ref<inventario> inv;
    engine::Ref<manejadorOpciones> opciones;
    engine::Ref<manejadorMenu> menu;
    engine::Ref<engine::Text> etiqueta;
};

TEST_F(Opciones, EachLanguageButtonStoresItsCodeAndReloadsTheScreenInIt) {
    using Op = void (manejadorOpciones::*)();
    struct Caso {
        Op boton;
        const char* codigo;
        const char* titulo;
    } casos[] = {{&manejadorOpciones::cambiaraAleman, "DE", "Optionen"},
                 {&manejadorOpciones::cambiaraItaliano, "IT", "Opzioni"},
                 {&manejadorOpciones::cambiaraEspanol, "ES", "Opciones"},
                 {&manejadorOpciones::cambiaraFrances, "FR", "Options (FR)"},
                 {&manejadorOpciones::cambiaraIngles, "EN", "Options"}};
    cargar("OPCIONES");
    frames(1);
    // The first load is counted here, so each language must add exactly one more.
    int cargas = vecesCargada("OPCIONES");
    // Neighbouring cases have different titles, so a label left over from the previous language
    // fails. The code is checked before the fade ends and the title after it, since only the
    // reload builds a label in the new language.
    for (const auto& c : casos) {
        opciones->MostrarPanelLenguaje();
        (opciones.get()->*c.boton)();
        EXPECT_EQ(GameManager::Idioma, c.codigo);
        EXPECT_EQ(store().getString("IdiomaActual"), c.codigo);
        EXPECT_FLOAT_EQ(fundido().speed(), 3);
        terminarFundido();
        EXPECT_EQ(vecesCargada("OPCIONES"), ++cargas) << c.codigo;
        EXPECT_EQ(etiqueta->text, c.titulo);
    }
}

TEST_F(Opciones, ControlsBehindAnOpenPanelDoNotReact) {
    cargar("OPCIONES");
    frames(1);
    struct Caso {
        void (manejadorOpciones::*abrir)();
        bool reiniciar, lenguaje;
    } casos[] = {{&manejadorOpciones::MostrarPanelReiniciar, true, false},
                 {&manejadorOpciones::MostrarPanelLenguaje, false, true}};
    for (const auto& c : casos) {
        (opciones.get()->*c.abrir)();
        EXPECT_EQ(visible("PanelReiniciar"), c.reiniciar);
        EXPECT_EQ(visible("PanelLenguaje"), c.lenguaje);
        // The press lands on the button's own spot, but the fade must not start while a panel is
        // open.
        pulsar(at("Canvas/Principal/Volver"));
        EXPECT_FALSE(fundido().running());
        pulsar(at("Canvas/Principal/Invertir"));
        EXPECT_FALSE(store().has("invertirEje"));
        opciones->CerrarPaneles();
        EXPECT_FALSE(visible("PanelReiniciar"));
        EXPECT_FALSE(visible("PanelLenguaje"));
    }
    // The same press with both panels closed does start the fade, which shows that the presses in
    // the loop were stopped by the panel and did not simply miss.
    pulsar(at("Canvas/Principal/Volver"));
    EXPECT_TRUE(fundido().running());
    EXPECT_EQ(fundido().sceneName(), "EMENU");
    EXPECT_FLOAT_EQ(fundido().speed(), 2);
}

TEST_F(Opciones, RestartWipesTheSaveAndTheMenuOffersPlayInTheSameLanguage) {
    GameManager::Idioma = "DE";
    for (const char* k : {"partidaIniciada", "invertirEje", "telefonoResuelto"})
        store().setBool(k, true);
    store().setString("escenaActual", "Casa_Cocina");
    store().setString("IdiomaActual", "DE");
    store().setFloat("vSonido", 0.3f);
    store().setInts("arregloItems", {2, 0});
    cargar("OPCIONES");
    frames(1);
    // Without items restored from the save, the later check for an empty inventory would prove
    // nothing.
    ASSERT_EQ(inv->cantidad(), 2);

    opciones->MostrarPanelReiniciar();
    opciones->EliminarJuego();
    EXPECT_TRUE(store().keys().empty());
    // Wiping the store is not enough: the inventory writes its own list at the next change, so
    // items left in memory would come back into the save.
    EXPECT_EQ(inv->cantidad(), 0);
    EXPECT_TRUE(inv->guardador.empty());
    EXPECT_FALSE(visible("PanelReiniciar"));
    EXPECT_TRUE(opciones->padre->interactable);
    EXPECT_EQ(fundido().sceneName(), "EMENU");
    EXPECT_EQ(sonado("boton"), 3);  // the panel, the restart, the way back

    terminarFundido();
    EXPECT_EQ(escenaActiva(), "EMENU");
    EXPECT_FALSE(menu->botonContinuar->activeSelf());
    EXPECT_TRUE(menu->botonJugar->activeSelf());
    // The new game starts at the entrance, not in the saved "Casa_Cocina".
    EXPECT_EQ(menu->destino, "Casa_Entrada");
    // The language survives only in the static GameManager::Idioma; its stored key went with the
    // rest and the menu does not write it again.
    EXPECT_EQ(GameManager::Idioma, "DE");
    EXPECT_FALSE(store().has("IdiomaActual"));
}

TEST_F(Opciones, TheInvertedAxisToggleShowsAndStoresTheOption) {
    struct Caso {
        // Empty means that no key is stored, which differs from a stored false. Both must show the
        // toggle off.
        std::optional<bool> guardado;
        bool encendido;
    } casos[] = {{{}, false}, {false, false}, {true, true}};
    for (const auto& c : casos) {
        store().deleteAll();
        // The static flag outlives a scene load, and the first two cases leave it true, so it is
        // reset before each load.
        GameManager::camaraInvertida = false;
        if (c.guardado) store().setBool("invertirEje", *c.guardado);
        cargar("OPCIONES");
        frames(1);
        auto& toggle = *at("Canvas/Principal/Invertir").getComponent<engine::Toggle>();
        EXPECT_EQ(toggle.isOn, c.encendido);
        EXPECT_EQ(GameManager::camaraInvertida, c.encendido);

        pulsar(toggle.object());
        EXPECT_EQ(toggle.isOn, !c.encendido);
        EXPECT_EQ(GameManager::camaraInvertida, !c.encendido);
        // The fallback is the opposite of the expected value. In the third case a missing key
        // would give true where false is expected, so the check also proves that the key was
        // written.
        EXPECT_EQ(store().getBool("invertirEje", c.encendido), !c.encendido);
    }
}

TEST_F(Opciones, CreditsAndARestartWithoutInventoryInTheScene) {
    cargar("OPCIONES");
    frames(1);
    // Emptied after the first frame, so the restart has to cope with a missing inventory and still
    // wipe the store.
    opciones->inv.reset();
    store().setBool("partidaIniciada", true);
    opciones->EliminarJuego();
    EXPECT_FALSE(store().has("partidaIniciada"));
    terminarFundido();
    EXPECT_EQ(escenaActiva(), "EMENU");

    // The restart ended in the menu, so the options screen is loaded again and opciones points to
    // the new component.
    cargar("OPCIONES");
    frames(1);
    opciones->mostrarCreditos();
    EXPECT_FLOAT_EQ(fundido().speed(), 2);
    terminarFundido();
    EXPECT_EQ(escenaActiva(), "CREDITOS");
}

}  // namespace
