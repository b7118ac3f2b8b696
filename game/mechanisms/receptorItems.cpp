#include "game/mechanisms/receptorItems.h"

#include "engine/core/runtime.h"
#include "engine/store/store.h"

void receptorItems::start() {
    Comunes c = comunes();
    if (!c.sonido) c.sonido = object().getComponent<engine::AudioSource>();
    for (Requerido& r : requeridos())
        r.colocado = !r.llave.empty() && runtime().store().getBool(r.llave, false);
    c.inventario = ::inventario::buscar(runtime());
    c.mensajero = runtime().find("MensajeDinamico");
    if (c.mensajero) c.notificacion = c.mensajero->getComponent<mostrarMensaje>();
    seleccionarIdioma();
    restaurar();
}

void receptorItems::Interactuar() {
    const Comunes c = comunes();
    if (c.resuelto) return;
    // Without an inventory in the scene the hand is empty.
    const ItemPtr enMano = c.inventario ? c.inventario->itemSeleccionado : nullptr;
    if (!enMano) {
        invoke("mostrarMensajeCerrado", c.retraso);
        fallar(c);
        return;
    }
    std::vector<Requerido> lista = requeridos();
    for (size_t i = 0; i < lista.size(); ++i) {
        if (!mismoItem(enMano, lista[i].item)) continue;
        log("Abriendo");
        if (c.animarApertura) {
            // Saved before any animation: leaving now still finds the item in place.
            guardar(lista[i].llave);
            lista[i].colocado = true;
            colocar(i);
        }
        if (c.inventario) {
            c.inventario->deseleccionarItem();
            if (c.itemConsumible) c.inventario->removerItem(lista[i].item);
        }
        return;
    }
    if (c.notificacion)
        c.notificacion->MostrarMensaje(c.mensajeAlternativo, engine::Color::white());
    fallar(c);
    // A wrong item is only dropped from the hand; the bar stays as it is.
    if (c.inventario) c.inventario->deseleccionarItem();
}

void receptorItems::mostrarMensajeCerrado() {
    const Comunes c = comunes();
    if (c.notificacion) c.notificacion->MostrarMensaje(c.mensajeCerrado, engine::Color::white());
}

void receptorItems::fallar(const Comunes& c) {
    log("Cerrado");
    if (c.animarCierre) object().send("animarCerrado");
}

void receptorItems::sonarUnaVez(const engine::ClipPtr& clip) {
    const Comunes c = comunes();
    if (clip && c.sonido) c.sonido->playOneShot(clip);
}

void receptorItems::guardar(const std::string& llave) {
    if (!llave.empty()) runtime().store().setBool(llave, true);
}

bool receptorItems::todasPuestas(const std::vector<engine::Ref<engine::Object>>& piezas) {
    const std::vector<Requerido> lista = requeridos();
    for (size_t i = 0; i < piezas.size() && i < lista.size(); ++i) {
        const bool puesta = piezas[i] ? piezas[i]->activeSelf() : lista[i].colocado;
        if (!puesta) return false;
    }
    return true;
}

void receptorItems::mostrarColocadas(const std::vector<engine::Ref<engine::Object>>& piezas) {
    const std::vector<Requerido> lista = requeridos();
    for (size_t i = 0; i < piezas.size() && i < lista.size(); ++i)
        if (lista[i].colocado) mostrarObjeto(piezas[i], true);
}
