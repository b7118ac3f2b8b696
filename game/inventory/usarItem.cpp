/*
 * Answers a click on an object that wants an item. start() restores the solved flag and finds the
 * inventory and the message panel; Interactuar() then picks one of three answers by the selected
 * item. An empty hand or a wrong item fails and can be tried again, while the right one sets
 * resuelto, after which clicks do nothing. The messages go through mostrar(), and both outcomes
 * with an item in hand deselect it and close the inventory through soltarItem().
 */
#include "game/inventory/usarItem.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(usarItem, t) {
    t.field("llaveSalvado", &usarItem::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("itemRequerido", &usarItem::itemRequerido);
    t.needsItem("itemRequerido");
    t.field("itemConsumible", &usarItem::itemConsumible);
    t.field("retraso", &usarItem::retraso);
    t.field("mostrarAbierto", &usarItem::mostrarAbierto);
    t.field("retrasoAbierto", &usarItem::retrasoAbierto);
    declararTextosApertura(t);
    t.field("animarApertura", &usarItem::animarApertura);
    t.field("animarCierre", &usarItem::animarCierre);
    t.op("seleccionarIdioma", &usarItem::seleccionarIdioma);
    t.op("mostrarMensajeCerrado", &usarItem::mostrarMensajeCerrado);
    t.op("mostrarMensajeAbierto", &usarItem::mostrarMensajeAbierto);
    t.op("Interactuar", &usarItem::Interactuar);
}

void usarItem::seleccionarIdioma() {
    seleccionar();
}

void usarItem::start() {
    // An empty key would be shared by every object the scene left without one.
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    // The member inventario hides the class of the same name, so the leading :: is needed to reach
    // the class.
    inventario = ::inventario::buscar(runtime());
    mensajero = runtime().find("MensajeDinamico");
    if (mensajero) notificacion = mensajero->getComponent<mostrarMensaje>();
    seleccionarIdioma();
}

void usarItem::mostrarMensajeCerrado() {
    mostrar(mensajeCerrado);
}

void usarItem::mostrarMensajeAbierto() {
    mostrar(mensajeAbierto);
}

void usarItem::Interactuar() {
    if (resuelto) return;
    // Without an inventory in the scene the hand is empty.
    const ItemPtr enMano = inventario ? inventario->itemSeleccionado : nullptr;
    if (!enMano) {
        // Only the message waits for retraso; the log line and "animarCerrado" go out at once.
        invoke(&usarItem::mostrarMensajeCerrado, retraso);
        fallar();
        return;
    }
    if (mismoItem(enMano, itemRequerido)) {
        if (mostrarAbierto) invoke(&usarItem::mostrarMensajeAbierto, retrasoAbierto);
        log("Abriendo");
        if (animarApertura) {
            // The key is saved only with animarApertura on; otherwise this code keeps the solved
            // state just in resuelto.
            if (!llaveSalvado.empty()) runtime().store().setBool(llaveSalvado, true);
            object().send("animarAbierto");
        }
        soltarItem();
        // The scene may have taken the inventory away meanwhile (a companion's answer).
        if (itemConsumible && inventario) inventario->removerItem(itemRequerido);
        resuelto = true;
        return;
    }
    // Unlike the other two messages, this one has no delay.
    mostrar(mensajeAlternativo);
    fallar();
    soltarItem();
}

void usarItem::mostrar(const std::string& texto) {
    if (notificacion) notificacion->MostrarMensaje(texto, engine::Color::white());
}

void usarItem::fallar() {
    log("Cerrado");
    if (animarCierre) object().send("animarCerrado");
}

void usarItem::soltarItem() {
    if (!inventario) return;
    inventario->deseleccionarItem();
    inventario->cerrarInventario();
}
