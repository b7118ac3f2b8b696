/*
 * Fills a chess board from used items. Each placement shows one piece and ends in comprobar(),
 * which on the last one records the completion and calls recolocar() to swap the sets. restaurar()
 * reaches the same final board from the saved pieces, without going through comprobar().
 */
#include "game/mechanisms/manejadorAjedrezItems.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"

REFUGIO_COMPONENT(manejadorAjedrezItems, t) {
    using C = manejadorAjedrezItems;
    t.base<receptorItems>();
    t.field("pantalla", &C::pantalla);
    t.field("llaveSalvadoA", &C::llaveSalvadoA);
    t.field("llaveSalvadoB", &C::llaveSalvadoB);
    t.field("llaveSalvadoC", &C::llaveSalvadoC);
    t.field("llaveSalvadoD", &C::llaveSalvadoD);
    for (const char* k : {"llaveSalvadoA", "llaveSalvadoB", "llaveSalvadoC", "llaveSalvadoD"})
        t.saveKey(k, true, true);
    t.writesKey(C::kCompletado);
    t.field("resueltoA", &C::resueltoA);
    t.field("resueltoB", &C::resueltoB);
    t.field("resueltoC", &C::resueltoC);
    t.field("resueltoD", &C::resueltoD);
    t.field("itemRequeridoA", &C::itemRequeridoA);
    t.field("itemRequeridoB", &C::itemRequeridoB);
    t.field("itemRequeridoC", &C::itemRequeridoC);
    t.field("itemRequeridoD", &C::itemRequeridoD);
    for (const char* item :
         {"itemRequeridoA", "itemRequeridoB", "itemRequeridoC", "itemRequeridoD"})
        t.needsItem(item);
    t.field("PiezaA", &C::PiezaA);
    t.field("PiezaB", &C::PiezaB);
    t.field("PiezaC", &C::PiezaC);
    t.field("PiezaD", &C::PiezaD);
    t.field("sColocar", &C::sColocar);
    t.field("piezasActuales", &C::piezasActuales);
    t.field("piezasNuevas", &C::piezasNuevas);
    t.showsObject("piezasNuevas");
    t.field("mCargando", &C::mCargando);
    t.field("mensajeCargando", &C::mensajeCargando);
    t.op("comprobar", &C::comprobar);
    t.op("recolocar", &C::recolocar);
}

void manejadorAjedrezItems::seleccionarIdioma() {
    receptorItems::seleccionarIdioma();
    seleccionarTexto(mCargando, mensajeCargando);
}

// The order matters: the index given to colocar() picks from piezas(), so both lists must run from
// A to D. Index 2, for example, is item C and PiezaC.
std::vector<receptorItems::Requerido> manejadorAjedrezItems::requeridos() {
    return {{itemRequeridoA, llaveSalvadoA, resueltoA},
            {itemRequeridoB, llaveSalvadoB, resueltoB},
            {itemRequeridoC, llaveSalvadoC, resueltoC},
            {itemRequeridoD, llaveSalvadoD, resueltoD}};
}

std::vector<engine::Ref<engine::Object>> manejadorAjedrezItems::piezas() const {
    return {PiezaA, PiezaB, PiezaC, PiezaD};
}

void manejadorAjedrezItems::colocar(size_t i) {
    mostrarObjeto(piezas()[i], true);
    sonarUnaVez(sColocar);
    // Sent by name, so this class needs no knowledge of the type that handles it.
    object().send("animarAbierto");
    comprobar();
}

void manejadorAjedrezItems::comprobar() {
    // The resuelto test keeps the sound and the save from happening a second time if the check is
    // run again.
    if (resuelto || !todasPuestas(piezas())) return;
    if (sonido) sonido->play();
    resuelto = true;
    guardar(kCompletado);
    log("Puzzle Resuelto ");
    recolocar();
}

void manejadorAjedrezItems::recolocar() {
    // Set here as well because restaurar() arrives without passing through comprobar().
    resuelto = true;
    mostrarObjeto(piezasActuales, false);
    mostrarObjeto(piezasNuevas, true);
    if (pantalla) pantalla->text = mensajeCargando;
}

void manejadorAjedrezItems::restaurar() {
    mostrarColocadas(piezas());
    // Completion is worked out from the pieces, not read from kCompletado, and a board restored
    // complete swaps its sets without sound or a new save.
    if (todasPuestas(piezas())) recolocar();
}
