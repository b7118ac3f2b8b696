/*
 * Sums the captors' values and solves the puzzle when they reach kObjetivo; picking and swapping
 * come from the base class. A captor's report only raises `cambio`, and the next update makes one
 * sum of however many reports came in. Solving sets `resuelto`, which makes the base refuse
 * further picks, and leaves through salir after a delay.
 */
#include "game/arrangement/controladorSumador.h"

#include <string>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "game/arrangement/manejadorNumeros.h"
#include "game/exploration/manejadorRegresar.h"

REFUGIO_COMPONENT(controladorSumador, t) {
    using C = controladorSumador;
    t.base<intercambioPiezas>();
    t.field("captadores", &C::captadores);
    t.field("valorFinal", &C::valorFinal);
    t.field("pantalla", &C::pantalla);
    t.field("fusibles", &C::fusibles);
    t.field("fusibleA", &C::fusibleA);
    t.field("fusibleB", &C::fusibleB);
    t.field("volumenAbierto", &C::volumenAbierto);
    t.showsObject("volumenAbierto");
    t.field("regresar", &C::regresar);
    t.op("comprobar", &C::comprobar);
    t.op("salir", &C::salir);
    t.op("preSeleccionar", &C::preSeleccionar);
}

void controladorSumador::start() {
    intercambioPiezas::start();
    // Needs the base's start first, which loads `resuelto` from the store.
    if (resuelto && volumenAbierto) volumenAbierto->setActive(true);
}

void controladorSumador::update() {
    if (!cambio) return;
    // Lowered before the check, so a change noted during it is judged in the next frame.
    cambio = false;
    comprobar();
}

void controladorSumador::comprobar() {
    valorFinal = 0;
    for (const auto& c : captadores) {
        // A captor that is gone or has no manejadorNumeros counts as 0.
        auto* captor = c ? c->getComponent<manejadorNumeros>() : nullptr;
        const int v = captor ? captor->valorActual : 0;
        log("EL numero a sumar es: " + std::to_string(v));
        valorFinal += v;
    }
    // Whole units, truncated toward zero as integer division does.
    if (pantalla) pantalla->text = std::to_string(valorFinal / kObjetivo);
    // Only the exact total solves: 9 shows as 0 and 11 shows as 1, and neither passes.
    if (valorFinal != kObjetivo) return;
    resuelto = true;
    if (volumenAbierto) volumenAbierto->setActive(true);
    if (sonido) sonido->play();
    invoke(&controladorSumador::salir, kRetrasoSalir);
    if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
}

void controladorSumador::salir() {
    if (regresar) regresar->regresar();
}

void controladorSumador::preSeleccionar(int numero) {
    if (numero < 0 || numero >= static_cast<int>(slots.size())) return;
    const auto& slot = slots[static_cast<size_t>(numero)];
    if (slot && !slot->children().empty()) preseleccion = slot->children().front();
}
