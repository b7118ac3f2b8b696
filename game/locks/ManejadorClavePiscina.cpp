/*
 * Tracks three steps, each done when the nine buttons show its pattern. comprobarCombinacion()
 * compares the buttons and passes a match to activarPaso(), which saves the step, marks its
 * indicator and calls comprobar(); that opens the door once pasoA, pasoB and pasoC are all true.
 * start() reads the step keys back, marks the finished ones and, with all three, puts the door
 * open through the same abrirPuerta() without sound.
 */
#include "game/locks/ManejadorClavePiscina.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/locks/pulsarBotonPiscina.h"

REFUGIO_COMPONENT(ManejadorClavePiscina, t) {
    using C = ManejadorClavePiscina;
    t.field("botones", &C::botones);
    t.field("sonido", &C::sonido);
    t.field("panelA", &C::panelA);
    t.field("panelB", &C::panelB);
    t.field("panelC", &C::panelC);
    t.field("pasoA", &C::pasoA);
    t.field("pasoB", &C::pasoB);
    t.field("pasoC", &C::pasoC);
    t.field("colorActivo", &C::colorActivo);
    t.field("regresar", &C::regresar);
    t.field("puerta", &C::puerta);
    t.field("sonidoPuerta", &C::sonidoPuerta);
    t.field("volumenPuerta", &C::volumenPuerta);
    t.showsObject("volumenPuerta");
    for (const char* k : {C::kLlaveA, C::kLlaveB, C::kLlaveC}) {
        t.readsKey(k);
        t.writesKey(k);
    }
    t.writesKey(C::kLlaveAbierta);
    t.op("comprobarCombinacion", &C::comprobarCombinacion);
    t.op("activarPasoA", &C::activarPasoA);
    t.op("activarPasoB", &C::activarPasoB);
    t.op("activarPasoC", &C::activarPasoC);
    t.op("comprobar", &C::comprobar);
}

using namespace engine;

void ManejadorClavePiscina::start() {
    if (!sonido) sonido = object().getComponent<AudioSource>();
    Store& store = runtime().store();
    for (Paso p : {Paso{pasoA, kLlaveA, panelA}, Paso{pasoB, kLlaveB, panelB},
                   Paso{pasoC, kLlaveC, panelC}}) {
        // hecho is a reference to pasoA, pasoB or pasoC, so writing through the copy p sets the
        // member that completo() reads.
        p.hecho = store.getBool(p.llave, false);
        if (p.hecho) marcarPaso(p);
    }
    if (completo()) abrirPuerta(0, 0);
}

void ManejadorClavePiscina::comprobarCombinacion() {
    log("Comprobando...");
    if (coincide(kPatronA)) activarPasoA();
    if (coincide(kPatronB)) activarPasoB();
    if (coincide(kPatronC)) activarPasoC();
}

void ManejadorClavePiscina::activarPasoA() {
    activarPaso({pasoA, kLlaveA, panelA});
}
void ManejadorClavePiscina::activarPasoB() {
    activarPaso({pasoB, kLlaveB, panelB});
}
void ManejadorClavePiscina::activarPasoC() {
    activarPaso({pasoC, kLlaveC, panelC});
}

void ManejadorClavePiscina::activarPaso(Paso p) {
    // A step already done is not sounded or checked again when its pattern comes back.
    if (p.hecho) return;
    runtime().store().setBool(p.llave, true);
    p.hecho = true;
    marcarPaso(p);
    if (sonido) sonido->play();
    comprobar();
}

void ManejadorClavePiscina::marcarPaso(Paso p) {
    if (!p.panel) return;
    p.panel->text = "-";
    p.panel->color = colorActivo;
}

void ManejadorClavePiscina::comprobar() {
    if (!completo()) return;
    // start() does not read this key; it works out the open door from the three step keys.
    runtime().store().setBool(kLlaveAbierta, true);
    if (regresar) regresar->regresar();
    if (sonido && sonidoPuerta) sonido->playOneShot(sonidoPuerta);
    abrirPuerta(kRetrasoPuerta, kDuracionPuerta);
    log("Panel Resuelto");
}

void ManejadorClavePiscina::abrirPuerta(float retraso, float duracion) {
    if (volumenPuerta) volumenPuerta->setActive(true);
    if (!puerta) return;
    // Only the slide waits: after a solve it runs from 0.5 s to 3.5 s, while the volumes switch at
    // once.
    tween::moveLocalX(*puerta, kPuertaAbierta, duracion).setDelay(retraso);
    for (Collider* v : puerta->getComponents<Collider>()) v->setEnabled(false);
}

bool ManejadorClavePiscina::coincide(const Patron& patron) const {
    for (size_t i = 0; i < kBotones; ++i) {
        // A button the scene left out counts as off.
        const pulsarBotonPiscina* b = nullptr;
        if (i < botones.size() && botones[i]) b = botones[i]->getComponent<pulsarBotonPiscina>();
        // With eight buttons the ninth reads as off: pattern B, which wants it off, can match, A
        // and C cannot.
        if ((b && b->activo) != patron[i]) return false;
    }
    return true;
}
