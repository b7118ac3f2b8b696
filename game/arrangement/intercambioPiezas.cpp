/*
 * Swaps two pieces picked one after the other. The first pick is lifted, with its place and parent
 * remembered; picking it again lowers it, and picking another fills the second pick and leads to
 * Intercambiar. A click through tocar swaps at once, while the cursor's Seleccionar waits
 * kRetrasoCursor, and both refuse input as long as the second pick is set. The derived class holds
 * the two picks and hears of each swap through alIntercambiar.
 */
#include "game/arrangement/intercambioPiezas.h"

#include "engine/content/assets.h"
#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"

REFUGIO_COMPONENT(intercambioPiezas, t) {
    using C = intercambioPiezas;
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("sonido", &C::sonido);
    t.field("sonidoTomar", &C::sonidoTomar);
    t.field("sonidoIntercambiar", &C::sonidoIntercambiar);
    t.field("preseleccion", &C::preseleccion);
    t.field("posA", &C::posA);
    t.field("posB", &C::posB);
    t.field("slots", &C::slots);
    t.field("TempPadreA", &C::TempPadreA);
    t.field("TempPadreB", &C::TempPadreB);
    t.field("resuelto", &C::resuelto);
    t.op("Intercambiar", &C::Intercambiar);
    t.op("sTomar", &C::sTomar);
    t.op("sIntercambiar", &C::sIntercambiar);
    t.op("Seleccionar", &C::Seleccionar);
    t.op("Deseleccionar", &C::Deseleccionar);
}

void intercambioPiezas::start() {
    if (!sonido) sonido = object().getComponent<engine::AudioSource>();
    // Without a save key the puzzle starts unsolved every time.
    resuelto = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
}

void intercambioPiezas::cambiarDeSitio(engine::Object& a, engine::Object* padreA, engine::Vec3 posA,
                                       engine::Object& b, engine::Object* padreB,
                                       engine::Vec3 posB) {
    a.setParent(padreB, true);
    b.setParent(padreA, true);
    // Positions come after the parents, so they have the last word on where the pieces stand. They
    // were taken before the lift, which therefore disappears with the swap.
    a.setPosition(posB);
    b.setPosition(posA);
}

void intercambioPiezas::tocar(engine::Object& pieza, engine::Vec3 eje) {
    if (resuelto || piezaB()) return;
    if (!piezaA()) {
        sTomar();
        levantar(pieza, eje, piezaA(), posA, TempPadreA);
    } else if (piezaA().get() == &pieza) {
        sTomar();
        bajarA(eje);
    } else {
        levantar(pieza, eje, piezaB(), posB, TempPadreB);
        sIntercambiar();
        Intercambiar();
    }
}

void intercambioPiezas::Seleccionar() {
    if (resuelto || !preseleccion || piezaB()) return;
    engine::Object& pieza = *preseleccion;
    const engine::Vec3 eje = ejeCursor(pieza);
    if (!piezaA()) {
        sTomar();
        levantar(pieza, eje, piezaA(), posA, TempPadreA);
    } else if (piezaA().get() == &pieza) {
        bajarA(eje);
        sTomar();
    } else {
        levantar(pieza, eje, piezaB(), posB, TempPadreB);
        invoke(&intercambioPiezas::Intercambiar, kRetrasoCursor);
        sIntercambiar();
    }
}

void intercambioPiezas::Deseleccionar() {
    // A swap still waiting would otherwise run later and clear a piece picked in the meantime.
    cancelInvoke(&intercambioPiezas::Intercambiar);
    // Puts every piece back, lifted or not, keeping only its local X; pieces must therefore rest
    // at local Y and Z of 0.
    for (const auto& p : piezas())
        if (p) p->setLocalPosition({p->localPosition().x, 0, 0});
    olvidarA();
    piezaB() = nullptr;
    TempPadreB = nullptr;
}

void intercambioPiezas::Intercambiar() {
    // Copies, because the picks are cleared before alIntercambiar runs. If either piece is gone,
    // the picks are still cleared but nothing moves and the hook is not called.
    engine::Ref<engine::Object> a = piezaA(), b = piezaB();
    if (a && b) cambiarDeSitio(*a, TempPadreA.get(), posA, *b, TempPadreB.get(), posB);
    piezaA() = nullptr;
    piezaB() = nullptr;
    TempPadreA = nullptr;
    TempPadreB = nullptr;
    if (a && b) alIntercambiar();
}

void intercambioPiezas::sTomar() {
    sonarUnaVez(sonidoTomar);
}

void intercambioPiezas::sIntercambiar() {
    sonarUnaVez(sonidoIntercambiar);
}

void intercambioPiezas::levantar(engine::Object& pieza, engine::Vec3 eje,
                                 engine::Ref<engine::Object>& cual, engine::Vec3& pos,
                                 engine::Ref<engine::Object>& padre) {
    cual = &pieza;
    // Recorded before the lift, since this is the resting place the other piece will take.
    pos = pieza.position();
    padre = pieza.parent();
    pieza.setPosition(pieza.position() + eje * kElevacion);
}

void intercambioPiezas::bajarA(engine::Vec3 eje) {
    // Undoes the lift by subtraction, so `eje` must be the axis the piece was raised along.
    if (engine::Object* a = piezaA().get()) a->setPosition(a->position() - eje * kElevacion);
    olvidarA();
}

void intercambioPiezas::olvidarA() {
    piezaA() = nullptr;
    TempPadreA = nullptr;
    posA = engine::Vec3(0);
}

void intercambioPiezas::sonarUnaVez(const engine::ClipPtr& clip) {
    if (clip && sonido) sonido->playOneShot(clip);
}
