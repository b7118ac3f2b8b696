/*
 * Moves the player's view to a node on a click and back out on the back button or Q. nodoActivo
 * marks the node being viewed, and salir acts on that one alone. A secondary node is entered from
 * a parent's view: fijarvista hands the active role from parent to child, and salir hands it back.
 * The enabled state matters too, since onEnable and onDisable join and leave the list of
 * back-button listeners. A primary node's exit returns to the centre and, for a puzzle, announces
 * that it was left.
 */
#include "game/exploration/fijarNodo.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"
#include "game/exploration/manejadorRegresar.h"
#include "game/exploration/navegacion.h"
#include "game/messages/actualizarClaveAyuda.h"
#include "game/messages/actualizarLibreta.h"

REFUGIO_COMPONENT(fijarNodo, t) {
    t.field("botonRegresar", &fijarNodo::botonRegresar);
    t.field("spriteRegresar", &fijarNodo::spriteRegresar);
    t.field("personaje", &fijarNodo::personaje);
    t.field("navegador", &fijarNodo::navegador);
    t.field("colisionador", &fijarNodo::colisionador);
    t.field("nodo", &fijarNodo::nodo);
    t.field("nodoPadre", &fijarNodo::nodoPadre);
    t.field("objetoPadre", &fijarNodo::objetoPadre);
    t.field("esSecundario", &fijarNodo::esSecundario);
    t.field("nodoActivo", &fijarNodo::nodoActivo);
    t.field("tieneControles", &fijarNodo::tieneControles);
    t.field("controles", &fijarNodo::controles);
    t.showsObject("controles");
    t.field("esPuzzle", &fijarNodo::esPuzzle);
    t.field("manejador", &fijarNodo::manejador);
    t.field("actualizaAyuda", &fijarNodo::actualizaAyuda);
    t.field("actualizaLibreta", &fijarNodo::actualizaLibreta);
    t.op("mostrarRegresar", &fijarNodo::mostrarRegresar);
    t.op("ocultarRegresar", &fijarNodo::ocultarRegresar);
    t.op("fijarvista", &fijarNodo::fijarvista);
    t.op("activarControles", &fijarNodo::activarControles);
    t.op("salir", &fijarNodo::salir);
}

void fijarNodo::onEnable() {
    // The zero test prevents a second subscription, which would call salir twice for one press.
    if (suscripcion_ == 0) suscripcion_ = manejadorRegresar::suscribir(*this, [this] { salir(); });
}

void fijarNodo::onDisable() {
    manejadorRegresar::quitar(suscripcion_);
    // Back to 0, so that the next onEnable subscribes again. Parents rely on this, being disabled
    // and enabled as secondary nodes come and go.
    suscripcion_ = 0;
}

void fijarNodo::onDestroy() {
    onDisable();
}

// Fills only the references that are still empty, so assigned ones win. personaje must come before
// navegador, which is looked up on it.
void fijarNodo::start() {
    engine::Runtime& rt = runtime();
    if (!botonRegresar)
        if (auto* m = rt.findComponent<manejadorRegresar>()) botonRegresar.reset(&m->object());
    if (!spriteRegresar)
        if (engine::Object* o = rt.findWithTag("spriteRegresar"))
            spriteRegresar.reset(o->getComponent<engine::Image>());
    if (!personaje) personaje.reset(rt.find("Personaje"));
    if (!navegador && personaje) navegador.reset(personaje->getComponent<navegacion>());
    if (!colisionador) colisionador.reset(object().getComponent<engine::Collider>());
}

void fijarNodo::update() {
    // Q is the back button's shortcut: where a puzzle has taken the button away (a room that
    // locks the player in), the key does not leave either.
    if (botonRegresar && !botonRegresar->activeInHierarchy()) return;
    if (runtime().service<engine::Input>().getKeyDown("Q")) salir();
}

void fijarNodo::onClick() {
    // A press on an on-screen button belongs to the button.
    if (IsPointerOverUIObject()) return;
    fijarvista();
    log("Tocaste un volumen visitable");
}

bool fijarNodo::IsPointerOverUIObject() const {
    engine::Runtime& rt = runtime();
    // Any interface hit under the pointer counts, hence the test for an empty list.
    return !rt.service<engine::Ui>().raycastAll(rt.service<engine::Input>().pointer()).empty();
}

void fijarNodo::fundirRegresar(float alfa, bool recibeToques) {
    if (spriteRegresar) {
        // Ends a fade still running on the shared sprite, so a quick exit and entry do not pull
        // its alpha both ways.
        engine::tween::kill(*spriteRegresar);
        engine::tween::fade(*spriteRegresar, alfa, kFundidoRegresar);
    }
    if (botonRegresar)
        if (auto* img = botonRegresar->getComponent<engine::Image>())
            img->raycastTarget = recibeToques;
}

void fijarNodo::mostrarRegresar() {
    fundirRegresar(1, true);
}

void fijarNodo::ocultarRegresar() {
    fundirRegresar(0, false);
}

void fijarNodo::activarControles() {
    if (controles) controles->setActive(true);
}

void fijarNodo::cerrarControles() {
    if (!tieneControles) return;
    // Left before the delay ran out: the panel must not show up afterwards.
    cancelInvoke();
    if (controles) controles->setActive(false);
}

// Repeats the pointer test of onClick because it is also an op and can be called without a click.
// An active node ignores the call, so its view and delayed controls are not started twice.
void fijarNodo::fijarvista() {
    if (nodoActivo || IsPointerOverUIObject()) return;
    object().send("mostrarHotspots");

    // The panel appears after a delay; cerrarControles cancels the call if the player leaves
    // sooner.
    if (tieneControles) invoke(&fijarNodo::activarControles, kRetrasoControles);
    if (esSecundario) {
        if (fijarNodo* padre = objetoPadre.get()) {
            padre->object().send("ocultarHotspots");
            // The parent's own collider is not touched here: it went off when the parent was
            // entered and comes back when the parent itself is left.
            padre->nodoActivo = false;
            padre->setEnabled(false);  // no longer hears the back button
        }
        nodoActivo = true;
        if (colisionador) colisionador->setEnabled(false);
        // Straight from the parent's view: the resting pose captured on the way in stays.
        if (navegador) navegador->viajarSecundario(nodo.get());
    } else {
        nodoActivo = true;
        // Off while the node is viewed, so its volume does not take clicks meant for what lies
        // inside; salir turns it on again.
        if (colisionador) colisionador->setEnabled(false);
        if (navegador) navegador->viajar(nodo.get());
    }

    mostrarRegresar();
    if (actualizaAyuda) object().send(&actualizarClaveAyuda::ActualizarAyuda);
    if (actualizaLibreta) object().send(&actualizarLibreta::ActualizarLibreta);
}

// Leaves one level per press. From a secondary node inside a primary one, the first press returns
// to nodoPadre and makes the parent active; the second runs the parent's own salir and goes back
// to the centre.
void fijarNodo::salir() {
    // Every enabled node hears the back press; only the active one acts.
    if (!nodoActivo) return;
    nodoActivo = false;

    if (esSecundario) {
        if (navegador) navegador->viajarSecundario(nodoPadre.get());
        if (colisionador) colisionador->setEnabled(true);
        cerrarControles();
        if (fijarNodo* padre = objetoPadre.get()) {
            padre->nodoActivo = true;
            padre->setEnabled(true);  // hears the back button again from the next press
        }
        return;  // the back button stays; the puzzle is not left
    }

    if (colisionador) colisionador->setEnabled(true);
    // Reached by primary nodes only, so the back button disappears when the last level is left.
    ocultarRegresar();
    if (navegador) navegador->regresarAlCentro();
    cerrarControles();
    if (esPuzzle) {
        // The message goes to this object and also to manejador, for a puzzle whose handler sits
        // on another object.
        object().send("salirPuzzle");
        if (manejador) manejador->send("salirPuzzle");
    }
}
