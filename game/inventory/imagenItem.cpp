/*
 * Links a slot to the inventory: a click hands over the slot's item, then moves the shared name
 * label level with the slot.
 */
#include "game/inventory/imagenItem.h"

#include "engine/core/object.h"

REFUGIO_COMPONENT(imagenItem, t) {
    t.op("seleccionarItem", &imagenItem::seleccionarItem);
    t.op("actualizarPosNombre", &imagenItem::actualizarPosNombre);
}

void imagenItem::start() {
    if (!inv) inv = inventario::buscar(runtime());
}

void imagenItem::seleccionarItem() {
    if (!inv) return;
    // An empty slot passes null, which empties the hand.
    inv->SeleccionarItem(item);
    actualizarPosNombre();
}

void imagenItem::actualizarPosNombre() {
    if (!inv || !inv->nombre) return;
    engine::Object& etiqueta = inv->nombre->object();
    engine::Vec3 p = etiqueta.localPosition();
    p.y = object().localPosition().y - kBajoRanura;
    etiqueta.setLocalPosition(p);
}
