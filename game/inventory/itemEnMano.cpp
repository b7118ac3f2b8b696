/*
 * Mirrors the inventory's selection at the pointer. Each update reads itemSeleccionado afresh, so
 * no notice is needed when the hand changes; the picture's object is switched on or off only when
 * its state differs.
 */
#include "game/inventory/itemEnMano.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/inventory/inventario.h"

REFUGIO_COMPONENT(itemEnMano, t) {
    t.field("icono", &itemEnMano::icono);
}

void itemEnMano::start() {
    inv = inventario::buscar(runtime());
    // Sets the picture's state right away instead of leaving it to the first update.
    update();
}

void itemEnMano::update() {
    if (!icono) return;
    const ItemPtr enMano = inv ? inv->itemSeleccionado : nullptr;
    engine::Object& o = icono->object();
    if (!enMano) {
        if (o.activeSelf()) o.setActive(false);
        return;
    }
    icono->sprite = enMano->sprite;
    icono->raycastTarget = false;
    if (!o.activeSelf()) o.setActive(true);
    const auto& in = runtime().service<engine::Input>();
    float escala = 1;
    if (auto* lienzo = object().getComponent<engine::Canvas>())
        escala = lienzo->scaleFor(in.screenSize());
    // Pointer units are divided by the canvas scale: at scale 2, a pointer at (200, 100) puts the
    // picture at (114, -64).
    engine::Vec2 p = in.pointer();
    // Anchored at the top-left corner: x to the right, y up from the top edge.
    o.setLocalPosition({p.x / escala + kDesplazamiento, -p.y / escala - kDesplazamiento, 0});
}
