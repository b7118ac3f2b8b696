/*
 * Chooses the closing text at start, types it into the message after a long delay, and on restart
 * wipes the saved game before fading to the menu.
 */
#include "game/frontend/manejadorFinal.h"

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "game/frontend/pantallas.h"

REFUGIO_COMPONENT(manejadorFinal, t) {
    t.field("mensaje", &manejadorFinal::mensaje);
    t.field("textoMensaje", &manejadorFinal::textoMensaje);
    t.field("inv", &manejadorFinal::inv);
    t.field("texto", &manejadorFinal::texto);
    t.op("reinicarJuego", &manejadorFinal::reinicarJuego);
    t.op("seleccionarIdioma", &manejadorFinal::seleccionarIdioma);
}

void manejadorFinal::start() {
    using namespace engine;
    // Has to come before reveal(), which is given texto as the words to type.
    seleccionarIdioma();
    // The scene's placeholder stays until the closing sequence is over; the letters then
    // replace it from the start, tags whole.
    if (mensaje)
        tween::reveal(*mensaje, texto, kEscritura, {.from = RevealFrom::OverShown})
            .setDelay(kInicioEscritura);
    else
        log("The ending has no text to type the closing words into");
    inv = inventario::buscar(runtime());
}

void manejadorFinal::reinicarJuego() {
    // Wiped before leaving, because the menu's start() reads the store to decide whether there is
    // a game to continue.
    borrarPartida(*this, inv.get());
    fundirANegro(*this, "EMENU", kVelocidad);
}

void manejadorFinal::seleccionarIdioma() {
    seleccionarTexto(textoMensaje, texto);
}
