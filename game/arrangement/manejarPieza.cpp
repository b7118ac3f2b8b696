/*
 * Forwards a click on a square to the board, and checks that the scene's ocupado agrees with the
 * square's children.
 */
#include "game/arrangement/manejarPieza.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "game/arrangement/manejadorAjedrez.h"

REFUGIO_COMPONENT(manejarPieza, t) {
    t.field("ocupado", &manejarPieza::ocupado);
    t.field("manejador", &manejarPieza::manejador);
    // tocarCasilla lifts by child but puts down by flag: a wrong true refuses a piece, a wrong
    // false lets two share a square.
    t.checks([](const manejarPieza& c, const engine::ContentReport& report) {
        const auto& hijos = c.object().children();
        if (c.ocupado && hijos.empty())
            report("ocupado", "true, but no piece stands on the square");
        else if (!c.ocupado && !hijos.empty())
            report("ocupado", "false, but \"" + hijos.front()->name() + "\" stands on the square");
    });
}

void manejarPieza::onClick() {
    log("Hola");
    if (manejador) manejador->tocarCasilla(*this);
}
