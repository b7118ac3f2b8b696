/*
 * Each press steps one counter, refreshes its screen and compares all three with the combination,
 * so the counters can be set in any order and a match lowers the bar through the inherited
 * bajarBarra.
 */
#include "game/locks/manejadorCodigoLanzamiento.h"

#include <string>

#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorCodigoLanzamiento, t) {
    using C = manejadorCodigoLanzamiento;
    t.base<cerrojoBobeda>();
    t.field("codigoA", &C::codigoA);
    t.field("codigoB", &C::codigoB);
    t.field("codigoC", &C::codigoC);
    t.field("pantallaA", &C::pantallaA);
    t.field("pantallaB", &C::pantallaB);
    t.field("pantallaC", &C::pantallaC);
    t.writesKey("BarraBajada0");
    t.op("actualizarPantalla", &C::actualizarPantalla);
    t.op("comprobar", &C::comprobar);
}

void manejadorCodigoLanzamiento::actualizarPantalla(int indice) {
    int* codigo = indice == 0   ? &codigoA
                  : indice == 1 ? &codigoB
                  : indice == 2 ? &codigoC
                                : nullptr;
    // Leaving here for a bad index lets the choice of screen below treat its last branch as
    // counter 2.
    if (!codigo) return;
    const engine::Ref<engine::TextMesh>& pantalla = indice == 0   ? pantallaA
                                                    : indice == 1 ? pantallaB
                                                                  : pantallaC;
    *codigo = *codigo == 9 ? 0 : *codigo + 1;
    if (pantalla) pantalla->text = std::to_string(*codigo);
    comprobar();
}

// Looks only at the present values: from 0, 0, 0 the match comes after 4 + 7 + 2 = 13 presses,
// whatever their order.
void manejadorCodigoLanzamiento::comprobar() {
    if (codigoA != kCombinacion[0] || codigoB != kCombinacion[1] || codigoC != kCombinacion[2])
        return;
    log("Codigo de lanzamiento correcto");
    bajarBarra();
}
