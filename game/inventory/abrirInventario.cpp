/*
 * Passes the click to the inventory, whose abierto flag picks the direction; the inventory itself
 * ignores it during a slide.
 */
#include "game/inventory/abrirInventario.h"

REFUGIO_COMPONENT(abrirInventario, t) {
    t.op("activarInventario", &abrirInventario::activarInventario);
}

void abrirInventario::start() {
    inv = inventario::buscar(runtime());
}

void abrirInventario::activarInventario() {
    if (!inv) return;
    if (inv->abierto)
        inv->cerrarInventario();
    else
        inv->abrirInventario();
}
