/*
 * Holds one of the projector's flags true from press to release, then has the projector run
 * comprobar.
 */
#include "game/dexterity/ajustarProyector.h"

#include "engine/core/codecs.h"
#include "game/dexterity/manejadorProyector.h"

REFUGIO_COMPONENT(ajustarProyector, t) {
    t.base<botonSostenido>();
    t.field("manejador", &ajustarProyector::manejador);
    t.field("miValor", &ajustarProyector::miValor);
}

bool* ajustarProyector::bandera() const {
    // Null, here or for a value outside 0 to 3, makes press and release do nothing.
    if (!manejador) return nullptr;
    switch (miValor) {
        case 0:
            return &manejador->rotarIzquierda;
        case 1:
            return &manejador->rotarDerecha;
        case 2:
            return &manejador->zoomIn;
        case 3:
            return &manejador->zoomOut;
        default:
            return nullptr;
    }
}

void ajustarProyector::presionar() {
    if (bool* b = bandera()) *b = true;
}

void ajustarProyector::soltar() {
    if (bool* b = bandera()) {
        *b = false;
        // Comes after the flag is cleared, so comprobar sees this button as released.
        manejador->comprobar();
    }
}
