/*
 * Runs two timed sequences on one mouse object: the exchange (animarAbierto) and the refusal
 * (animarCerrado). Both begin with asomarse and are built from delayed tweens queued at once,
 * whose completions call the steps that re-parent cheese and item. animando keeps the sequences
 * from overlapping, and rechazando_ tells which one is running. A refusal ends in reiniciarRaton,
 * which frees the mouse again; the exchange has no such end.
 */
#include "game/containers/manejadorRaton.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(manejadorRaton, t) {
    using C = manejadorRaton;
    t.field("raton", &C::raton);
    t.field("ratoncito", &C::ratoncito);
    t.field("queso", &C::queso);
    t.field("item", &C::item);
    t.showsObject("item");
    t.field("llaveSalvado", &C::llaveSalvado);
    t.saveKey("llaveSalvado", true, false);
    t.needsKey("llaveSalvado");
    t.field("animando", &C::animando);
    t.op("llevarQueso", &C::llevarQueso);
    t.op("traerItem", &C::traerItem);
    t.op("liberarItem", &C::liberarItem);
    t.op("animarAbierto", &C::animarAbierto);
    t.op("reiniciarRaton", &C::reiniciarRaton);
    t.op("animarCerrado", &C::animarCerrado);
}

using namespace engine;

namespace {
constexpr float kArriba = 0.3f, kAbajo = 0;  // the mouse's local heights
constexpr Vec3 kMediaVuelta{0, 180, 0};
constexpr Vec3 kDeshacerVuelta{0, -180, 0};
void mostrar(const Ref<Object>& o, bool visible) {
    if (o) o->setActive(visible);
}
}  // namespace

void manejadorRaton::start() {
    activado = !llaveSalvado.empty() && runtime().store().getBool(llaveSalvado, false);
    if (!activado) return;
    mostrar(item, true);
    // A past exchange is shown by the item alone, standing at the cheese's position; the mouse is
    // not moved.
    if (item && queso) item->setPosition(queso->position());
}

void manejadorRaton::update() {
    if (runtime().service<Input>().getKeyDown("G")) animarAbierto();
}

// Up at 0.2 s for 1 s, then a half turn from 1.6 s for 0.5 s, then down from 2 s for 1 s.
void manejadorRaton::asomarse(void (manejadorRaton::*arriba)()) {
    if (raton) raton->setTrigger(kSalir);
    Tween subida = tween::moveLocalY(*ratoncito, kArriba, 1);
    subida.setDelay(0.2f);
    if (arriba) subida.onComplete(this, arriba);
    tween::turnBy(*ratoncito, kMediaVuelta, 0.5f).setDelay(1.6f);
}

void manejadorRaton::animarAbierto() {
    if (animando) {
        // The usarItem has used the cheese and saved the exchange: one offered while the
        // mouse peeks must not be lost, so it runs once the mouse is back down.
        if (rechazando_) intercambioPendiente_ = true;
        return;
    }
    mostrar(queso, true);
    animando = true;
    // With no mouse to move, the three steps run at once in their usual order, and animando stays
    // set as after the full sequence.
    if (!ratoncito) {
        llevarQueso();
        traerItem();
        liberarItem();
        return;
    }
    asomarse(&manejadorRaton::llevarQueso);  // up, and the cheese is in its paws
    // Down from 2 s to 3 s, where traerItem swaps the loads; up from 3.2 s to 4.2 s, where
    // liberarItem lets the item go; a half turn at 4.6 s and down for good from 5 s to 6 s. Each
    // delay counts from the call, so lengthening one move means shifting the later ones.
    tween::moveLocalY(*ratoncito, kAbajo, 1)
        .setDelay(2)
        .onComplete(this, &manejadorRaton::traerItem);
    tween::moveLocalY(*ratoncito, kArriba, 1)
        .setDelay(3.2f)
        .onComplete(this, &manejadorRaton::liberarItem);
    tween::turnBy(*ratoncito, kMediaVuelta, 0.5f).setDelay(4.6f);
    tween::moveLocalY(*ratoncito, kAbajo, 1).setDelay(5);
}

void manejadorRaton::llevarQueso() {
    if (queso && ratoncito) queso->setParent(ratoncito.get(), true);
}

void manejadorRaton::traerItem() {
    mostrar(item, true);
    if (queso) queso->setParent(&object(), true);  // left below, out of sight
    // The first half turn is undone after the cheese is detached and before the item is attached,
    // so neither is swung round with the mouse.
    if (ratoncito) tween::turnBy(*ratoncito, kDeshacerVuelta, 0);
    if (item && ratoncito) item->setParent(ratoncito.get(), true);
}

void manejadorRaton::liberarItem() {
    if (item) item->setParent(&object(), true);
}

void manejadorRaton::animarCerrado() {
    if (animando) return;
    animando = true;
    rechazando_ = true;
    if (!ratoncito) {
        reiniciarRaton();
        return;
    }
    asomarse(nullptr);
    tween::moveLocalY(*ratoncito, kAbajo, 1)
        .setDelay(2)
        .onComplete(this, &manejadorRaton::reiniciarRaton);
}

// Ends a refusal, 3 s after it began. The flags must be cleared before the waiting exchange is
// started, or animarAbierto would see a sequence still running and only mark itself as pending
// again. For example, cheese offered 1 s into a peek is taken up 2 s later.
void manejadorRaton::reiniciarRaton() {
    animando = false;
    rechazando_ = false;
    if (ratoncito) tween::turnBy(*ratoncito, kDeshacerVuelta, 0);
    if (intercambioPendiente_) {
        intercambioPendiente_ = false;
        animarAbierto();
    }
}
