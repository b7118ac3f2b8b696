/*
 * Locks and unlocks a room according to what lies on the gun base. Interactuar() compares the
 * selected item with the two guns and calls the matching placing method, which opens the room
 * through abrirPuerta(); cerrarPuerta() locks it again. Both directions write their state to the
 * store, and start() rebuilds the room from it. The vacio flag decides whether a click on the base
 * is considered at all.
 */
#include "game/mechanisms/manejadorBasePistola.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/inventory/tomarItem.h"
#include "game/terminals/pantallaTerminal.h"

REFUGIO_COMPONENT(manejadorBasePistola, t) {
    using C = manejadorBasePistola;
    t.field("pantallas", &C::pantallas);
    t.field("pantalla", &C::pantalla);
    t.field("luzPC", &C::luzPC);
    t.field("puerta", &C::puerta);
    t.field("botonRegresar", &C::botonRegresar);
    t.field("pistolaItem", &C::pistolaItem);
    t.field("pistolaJugete", &C::pistolaJugete);
    t.needsItem("pistolaItem").needsItem("pistolaJugete");
    t.field("pistolaPlasma", &C::pistolaPlasma);
    t.showsObject("pistolaPlasma");
    t.field("pistolaJuguete", &C::pistolaJuguete);
    t.showsObject("pistolaJuguete");
    t.field("itemConsumible", &C::itemConsumible);
    t.field("retraso", &C::retraso);
    t.field("mAbierto", &C::mAbierto);
    t.field("mCerrado", &C::mCerrado);
    t.field("mAlternativo", &C::mAlternativo);
    t.field("resuelto", &C::resuelto);
    t.field("vacio", &C::vacio);
    t.field("cerrado", &C::cerrado);
    t.readsKey(C::kCerrado).writesKey(C::kCerrado);
    t.readsKey(C::kPlasmaColocada).writesKey(C::kPlasmaColocada);
    t.readsKey(C::kJugueteColocada).writesKey(C::kJugueteColocada);
    t.readsKey(C::kEntregada);
    t.writesKey(C::kPlasmaTomada);
    t.op("seleccionarIdioma", &C::seleccionarIdioma);
    t.op("ColocarPistolaPlasma", &C::ColocarPistolaPlasma);
    t.op("ColocarPistolaJuguete", &C::ColocarPistolaJuguete);
    t.op("abrirPuerta", &C::abrirPuerta);
    t.op("cerrarPuerta", &C::cerrarPuerta);
    t.op("mostrarMensajeCerrado", &C::mostrarMensajeCerrado);
    t.op("Interactuar", &C::Interactuar);
    t.op("ocultarRegresar", &C::ocultarRegresar);
}

using namespace engine;

namespace {
constexpr Color kRojo{1, 0, 0, 1}, kVerde{0, 1, 0, 1};
}

void manejadorBasePistola::seleccionarIdioma() {
    seleccionar();
}

void manejadorBasePistola::guardar(const char* llave, bool valor) {
    runtime().store().setBool(llave, valor);
}

void manejadorBasePistola::start() {
    seleccionarIdioma();  // first, so that a restored lock types its text
    Store& store = runtime().store();
    // The flag only ever switches the collider on; without it the collider stays as the scene set
    // it.
    if (store.getBool(kEntregada, false))
        if (auto* volumen = object().getComponent<Collider>()) volumen->setEnabled(true);
    if (store.getBool(kPlasmaColocada, false)) {
        if (pistolaPlasma) pistolaPlasma->setActive(true);
        // With the plasma gun on the base, Interactuar() ignores clicks until the room locks
        // again.
        vacio = false;
    }
    if (store.getBool(kJugueteColocada, false) && pistolaJuguete) pistolaJuguete->setActive(true);
    cerrado = store.getBool(kCerrado, false);
    if (cerrado) {
        bloquear();
        // The back button goes once every view node of the room has found it: a node that
        // starts after it is hidden would never show it again, and the room would be a dead
        // end once unlocked.
        invoke(&manejadorBasePistola::ocultarRegresar, 0);
        vacio = true;
    }
    // Looked up last; the restoring above uses neither the inventory nor the messages.
    inventario = ::inventario::buscar(runtime());
    mensajero = runtime().find("MensajeDinamico");
    if (mensajero) notificacion = mensajero->getComponent<mostrarMensaje>();
}

void manejadorBasePistola::bloquear() {
    guardar(kCerrado, true);
    // Cleared together with the lock being saved: a locked room means the plasma gun has left the
    // base, so the next start() must not show it there.
    guardar(kPlasmaColocada, false);
    vacio = true;
    for (const Ref<Object>& p : pantallas)
        if (p) p->setActive(false);
    if (pantalla) {
        // The unlock hides this object, so it has to be shown again for the text to be seen.
        pantalla->object().setActive(true);
        escribirPantalla(*pantalla, mensajeAbierto, kEscritura);
    }
    if (luzPC) {
        // Ends a fade still running from an unlock, which would otherwise pull the light towards
        // green while this one pulls it towards red.
        tween::kill(*luzPC);
        tween::color(*luzPC, kRojo, kLuces);
    }
    if (puerta) {
        tween::kill(*puerta);
        tween::intensity(*puerta, kPuertaEncendida, kLuces);
    }
}

void manejadorBasePistola::ocultarRegresar() {
    if (botonRegresar) botonRegresar->setActive(false);
}

void manejadorBasePistola::cerrarPuerta() {
    bloquear();
    // A lock during play hides the button at once, so a hide still pending from start() is
    // dropped.
    cancelInvoke(&manejadorBasePistola::ocultarRegresar);
    ocultarRegresar();
}

void manejadorBasePistola::abrirPuerta() {
    // Clears only the lock. Which gun lies on the base is saved by Interactuar(), after the
    // placing method returns.
    guardar(kCerrado, false);
    // An unlock in the very frame of a restored lock: the back button stays.
    cancelInvoke(&manejadorBasePistola::ocultarRegresar);
    for (const Ref<Object>& p : pantallas)
        if (p) p->setActive(true);
    if (luzPC) {
        tween::kill(*luzPC);
        tween::color(*luzPC, kVerde, kLuces);
    }
    if (puerta) {
        tween::kill(*puerta);
        // The door light marks the locked state, so it fades from kPuertaEncendida back to 0.
        tween::intensity(*puerta, 0, kLuces);
    }
    if (botonRegresar) botonRegresar->setActive(true);
    if (pantalla) pantalla->object().setActive(false);
}

void manejadorBasePistola::mostrarMensajeCerrado() {
    if (notificacion) notificacion->MostrarMensaje(mensajeCerrado, Color::white());
}

void manejadorBasePistola::Interactuar() {
    // A click counts only while the base is empty and the toy gun has not been placed in this
    // visit.
    if (resuelto || !vacio) return;
    // No inventory counts as an empty hand, so the branches after the next test can use inventario
    // without checking it.
    ItemPtr enMano = inventario ? inventario->itemSeleccionado : nullptr;
    if (!enMano) {
        invoke(&manejadorBasePistola::mostrarMensajeCerrado, retraso);
        return;
    }
    if (mismoItem(enMano, pistolaItem)) {
        ColocarPistolaPlasma();
        inventario->deseleccionarItem();
        // Saved after the placing, when abrirPuerta() has already cleared kCerrado; the store then
        // describes an open room with the gun on its base.
        guardar(kPlasmaColocada, true);
        // The item leaves the inventory only if itemConsumible is set; it is deselected either
        // way.
        if (itemConsumible) inventario->removerItem(pistolaItem);
    } else if (mismoItem(enMano, pistolaJugete)) {
        ColocarPistolaJuguete();
        inventario->deseleccionarItem();
        guardar(kJugueteColocada, true);
        if (itemConsumible) inventario->removerItem(pistolaJugete);
    } else {
        // Any other item is refused: it stays in the inventory, deselected, and the base remains
        // empty and the room locked.
        if (notificacion) notificacion->MostrarMensaje(mensajeAlternativo, Color::white());
        inventario->deseleccionarItem();
    }
}

void manejadorBasePistola::ColocarPistolaPlasma() {
    vacio = false;
    if (pistolaPlasma) {
        pistolaPlasma->setActive(true);
        // The model may have been picked up before, so its pickup is rearmed to let the gun be
        // taken again.
        if (auto* recogida = pistolaPlasma->getComponent<tomarItem>()) recogida->rearmar();
    }
    // The gun is back on the base, so it no longer counts as taken.
    guardar(kPlasmaTomada, false);
    abrirPuerta();
}

void manejadorBasePistola::ColocarPistolaJuguete() {
    // Together with vacio this turns away later clicks, which is what makes the toy gun's unlock
    // final for the visit.
    resuelto = true;
    vacio = false;
    if (pistolaJuguete) pistolaJuguete->setActive(true);
    abrirPuerta();
}
