/*
 * Takes several required items in any order, with the subclass supplying the list, the placing and
 * the completion. start() loads each placed flag from the store and ends with restaurar(); after
 * that Interactuar() compares the item in hand with the list, saves a match, marks it placed and
 * calls colocar(). Setting resuelto is left to the subclass, and from then on clicks are ignored.
 */
#include "game/mechanisms/receptorItems.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(receptorItems, t) {
    using C = receptorItems;
    t.field("sonido", &C::sonido);
    t.field("resuelto", &C::resuelto);
    t.field("itemConsumible", &C::itemConsumible);
    t.field("retraso", &C::retraso);
    t.field("animarApertura", &C::animarApertura);
    t.field("animarCierre", &C::animarCierre);
    declararTextosApertura(t);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("mostrarMensajeCerrado", &C::mostrarMensajeCerrado);
    t.op("Interactuar", &C::Interactuar);
}

void receptorItems::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    // A Requerido holds references, so although the list is a temporary, writing colocado sets the
    // subclass's own flag.
    for (Requerido& r : requeridos())
        r.colocado = !r.llave.empty() && runtime().store().getBool(r.llave, false);
    inventario = ::inventario::buscar(runtime());
    mensajero = runtime().find("MensajeDinamico");
    if (mensajero) notificacion = mensajero->getComponent<mostrarMensaje>();
    seleccionarIdioma();
    // Must come last: a subclass reads the placed flags here and may already complete the puzzle.
    restaurar();
}

void receptorItems::seleccionarIdioma() {
    seleccionar();
}

void receptorItems::Interactuar() {
    if (resuelto) return;
    // Without an inventory in the scene the hand is empty.
    const ItemPtr enMano = inventario ? inventario->itemSeleccionado : nullptr;
    if (!enMano) {
        invoke(&receptorItems::mostrarMensajeCerrado, retraso);
        fallar();
        return;
    }
    std::vector<Requerido> lista = requeridos();
    // The first match wins and ends the click, so one click places at most one item.
    for (size_t i = 0; i < lista.size(); ++i) {
        if (!mismoItem(enMano, lista[i].item)) continue;
        log("Abriendo");
        if (animarApertura) {
            // Saved before any animation: leaving now still finds the item in place.
            guardar(lista[i].llave);
            // Set before colocar(), because a subclass may call todasPuestas() from there, and a
            // piece without a model counts only by this flag.
            lista[i].colocado = true;
            colocar(i);
        }
        if (inventario) {
            inventario->deseleccionarItem();
            if (itemConsumible) inventario->removerItem(lista[i].item);
        }
        return;
    }
    if (notificacion) notificacion->MostrarMensaje(mensajeAlternativo, engine::Color::white());
    fallar();
    // A wrong item is only dropped from the hand; the bar stays as it is.
    if (inventario) inventario->deseleccionarItem();
}

void receptorItems::mostrarMensajeCerrado() {
    if (notificacion) notificacion->MostrarMensaje(mensajeCerrado, engine::Color::white());
}

void receptorItems::fallar() {
    log("Cerrado");
    if (animarCierre) object().send("animarCerrado");
}

void receptorItems::sonarUnaVez(const engine::ClipPtr& clip) {
    if (clip && sonido) sonido->playOneShot(clip);
}

void receptorItems::guardar(const std::string& llave) {
    if (!llave.empty()) runtime().store().setBool(llave, true);
}

// Compares by index and stops at the shorter list. With A shown, B without a model but colocado,
// and C hidden, the first two pass and C gives false. An empty list of pieces counts as complete.
bool receptorItems::todasPuestas(const std::vector<engine::Ref<engine::Object>>& piezas) {
    const std::vector<Requerido> lista = requeridos();
    for (size_t i = 0; i < piezas.size() && i < lista.size(); ++i) {
        const bool puesta = piezas[i] ? piezas[i]->activeSelf() : lista[i].colocado;
        if (!puesta) return false;
    }
    return true;
}

// Only shows pieces and never hides one, so those not yet placed must start hidden in the scene.
void receptorItems::mostrarColocadas(const std::vector<engine::Ref<engine::Object>>& piezas) {
    const std::vector<Requerido> lista = requeridos();
    for (size_t i = 0; i < piezas.size() && i < lista.size(); ++i)
        if (lista[i].colocado) mostrarObjeto(piezas[i], true);
}
