/*
 * Gathers the played notes into claveActual, shows them, and opens the compartment when the base
 * lock finds the melody. anotar feeds the entry; alResolver starts the panel, the prop and the
 * delayed return, and puts the message on the display. mostrarAbierto gives the same result at
 * once, for a piano already solved.
 */
#include "game/locks/manejadorPiano.h"

#include "engine/core/codecs.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorPiano, t) {
    using C = manejadorPiano;
    t.base<cerraduraCodigo>();
    t.field("regresar", &C::regresar);
    t.field("pantalla", &C::pantalla);
    t.field("claveActual", &C::claveActual);
    t.field("clave", &C::clave);
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("contenido", &C::contenido);
    t.showsObject("contenido");
    t.field("puerta", &C::puerta);
    t.field("sosten", &C::sosten);
    t.field("textoMensaje", &C::textoMensaje);
    t.field("texto", &C::texto);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("actualizarClave", &C::actualizarClave);
    t.op("reiniciarNumero", &C::reiniciarNumero);
    t.op("abrirPuerta", &C::abrirPuerta);
    t.op("spawnItem", &C::spawnItem);
    t.op("regresador", &C::regresador);
}

void manejadorPiano::start() {
    // The message must be picked before the base start, because mostrarAbierto writes texto to the
    // display.
    seleccionarIdioma();
    cerraduraCodigo::start();
}

void manejadorPiano::seleccionarIdioma() {
    seleccionarTexto(textoMensaje, texto);
}

void manejadorPiano::anotar(const std::string& nota) {
    // Notes played after the solution are ignored, which keeps the message on the display.
    if (resuelto) return;
    // The limit counts characters: with one-letter names the 22nd note starts a new entry, and a
    // melody cut by it has to be played again from its first note.
    if (claveActual.size() >= kLargoMaximo) claveActual.clear();
    claveActual += nota;
    mostrarPantalla(claveActual);
}

void manejadorPiano::reiniciarNumero() {
    claveActual.clear();
    mostrarPantalla("");
}

void manejadorPiano::alResolver() {
    object().send("ActualizarLibreta");
    invoke(&manejadorPiano::regresador, kRetrasoRegresar);
    spawnItem();
    abrirPuerta();
    sonar();
    mostrarPantalla(texto);
}

// The turns are relative, as in mostrarAbierto. Each piano should get only one of the two per
// load: a second one would take the panel from -23 to -46 degrees.
void manejadorPiano::abrirPuerta() {
    using namespace engine;
    // The content shows again once the panel is open, in case something hid it meanwhile.
    if (puerta)
        tween::turnBy(*puerta, {0, 0, kGiroPuerta}, kDuracionPuerta)
            .setEase(Ease::OutBack)
            .onComplete(this, &manejadorPiano::spawnItem);
    if (sosten) tween::turnBy(*sosten, {0, 0, kGiroSosten}, kDuracionSosten);
}

// May run more than once for one solution: at once from alResolver and again when the panel's turn
// ends.
void manejadorPiano::spawnItem() {
    if (contenido) contenido->setActive(true);
}

void manejadorPiano::regresador() {
    volver(regresar);
}

void manejadorPiano::mostrarAbierto() {
    using namespace engine;
    spawnItem();
    mostrarPantalla(texto);
    if (puerta) tween::turnBy(*puerta, {0, 0, kGiroPuerta}, 0);
    if (sosten) tween::turnBy(*sosten, {0, 0, kGiroSosten}, 0);
}

void manejadorPiano::mostrarPantalla(const std::string& s) {
    if (pantalla) pantalla->text = s;
}
