/*
 * Raises the shared back event if it has subscribers, and logs either way.
 */
#include "game/exploration/manejadorRegresar.h"

REFUGIO_COMPONENT(manejadorRegresar, t) {
    t.op("regresar", &manejadorRegresar::regresar);
}

void manejadorRegresar::regresar() {
    if (!QuieroRegresar.vacio()) QuieroRegresar.lanzar();
    log("Intentando Salir");
}
