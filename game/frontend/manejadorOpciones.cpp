/*
 * Runs the options screen: its two panels, the language choice, the wipe of the saved game and the
 * ways out. Opening a panel makes the main controls in padre unresponsive, and CerrarPaneles()
 * reverses both steps together. The language operations all go through cambiarIdioma(), which ends
 * by fading into this same screen again. The button sound and the blocking of the controls depend
 * on what start() finds, and each is skipped if its component is absent.
 */
#include "game/frontend/manejadorOpciones.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/core/GameManager.h"
#include "game/frontend/pantallas.h"

REFUGIO_COMPONENT(manejadorOpciones, t) {
    t.field("panelReiniciar", &manejadorOpciones::panelReiniciar);
    t.field("panelLenguaje", &manejadorOpciones::panelLenguaje);
    t.field("inv", &manejadorOpciones::inv);
    t.field("sonido", &manejadorOpciones::sonido);
    t.field("padre", &manejadorOpciones::padre);
    t.writesKey(manejadorOpciones::kLlaveIdioma);
    t.op("MostrarPanelReiniciar", &manejadorOpciones::MostrarPanelReiniciar);
    t.op("MostrarPanelLenguaje", &manejadorOpciones::MostrarPanelLenguaje);
    t.op("CerrarPaneles", &manejadorOpciones::CerrarPaneles);
    t.op("EliminarJuego", &manejadorOpciones::EliminarJuego);
    t.op("volverMenu", &manejadorOpciones::volverMenu);
    t.op("cambiaraIngles", &manejadorOpciones::cambiaraIngles);
    t.op("cambiaraEspanol", &manejadorOpciones::cambiaraEspanol);
    t.op("cambiaraItaliano", &manejadorOpciones::cambiaraItaliano);
    t.op("cambiaraFrances", &manejadorOpciones::cambiaraFrances);
    t.op("cambiaraAleman", &manejadorOpciones::cambiaraAleman);
    t.op("mostrarCreditos", &manejadorOpciones::mostrarCreditos);
}

void manejadorOpciones::start() {
    // All three are looked up afresh, replacing whatever the scene had assigned.
    sonido = object().getComponent<engine::AudioSource>();
    padre = object().getComponent<engine::CanvasGroup>();
    inv = inventario::buscar(runtime());
}

void manejadorOpciones::tocar() {
    if (sonido) sonido->play();
}

void manejadorOpciones::mostrarPanel(bool reiniciar) {
    tocar();
    // The panel stands over the main controls: those behind it must not react.
    if (padre) padre->interactable = false;
    // One flag drives both panels in opposite directions, so showing one hides the other: true
    // leaves the restart panel up, false the language panel.
    if (panelReiniciar) panelReiniciar->setActive(reiniciar);
    if (panelLenguaje) panelLenguaje->setActive(!reiniciar);
}

void manejadorOpciones::MostrarPanelReiniciar() {
    mostrarPanel(true);
}

void manejadorOpciones::MostrarPanelLenguaje() {
    mostrarPanel(false);
}

void manejadorOpciones::CerrarPaneles() {
    if (padre) padre->interactable = true;
    if (panelReiniciar) panelReiniciar->setActive(false);
    if (panelLenguaje) panelLenguaje->setActive(false);
}

void manejadorOpciones::EliminarJuego() {
    // The wipe comes before the return to the menu, whose start() reads the store to choose
    // between play and continue.
    borrarPartida(*this, inv.get());
    CerrarPaneles();
    tocar();
    volverMenu();
}

void manejadorOpciones::volverMenu() {
    tocar();
    fundirANegro(*this, "EMENU", kVelocidad);
}

void manejadorOpciones::cambiarIdioma(const char* codigo) {
    // The code goes to two places: GameManager::Idioma serves the running game, and the store
    // keeps the choice beyond it. For example, cambiaraIngles() puts "EN" in both. They must be
    // set before OPTIONS is loaded again, or its labels would pick their text in the previous
    // language.
    GameManager::Idioma = codigo;
    runtime().store().setString(kLlaveIdioma, codigo);
    fundirANegro(*this, "OPCIONES", kVelocidadIdioma);
    tocar();
}

void manejadorOpciones::cambiaraIngles() {
    cambiarIdioma("EN");
}
void manejadorOpciones::cambiaraEspanol() {
    cambiarIdioma("ES");
}
void manejadorOpciones::cambiaraItaliano() {
    cambiarIdioma("IT");
}
void manejadorOpciones::cambiaraFrances() {
    cambiarIdioma("FR");
}
void manejadorOpciones::cambiaraAleman() {
    cambiarIdioma("DE");
}

void manejadorOpciones::mostrarCreditos() {
    tocar();
    fundirANegro(*this, "CREDITOS", kVelocidad);
}
