#include "game/inventory/tomarItem.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"

REFUGIO_COMPONENT(tomarItem, t) {
    t.field("item", &tomarItem::item);
    t.givesItem("item");
    t.field("llaveSalvado", &tomarItem::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("tomado", &tomarItem::tomado);
    t.field("esReactivo", &tomarItem::esReactivo);
    t.op("desactivar", &tomarItem::desactivar);
}

void tomarItem::start() {
    sonido = object().getComponent<engine::AudioSource>();
    inv = inventario::buscar(runtime());
    recogida::restaurar(*this, llaveSalvado, tomado, meshes);
}

void tomarItem::desactivar() {
    object().setActive(false);
}

void tomarItem::onClick() {
    if (tomado) return;
    // Nowhere to put it, or nothing to give: it stays where it is rather than vanish.
    if (!inv || !item) {
        log(!inv ? "tomarItem: no inventory in the scene" : "tomarItem: no item to give");
        return;
    }
    if (inv->lleno()) {
        inv->mensajeLleno();
        return;
    }
    recogida::marcarTomado(*this, llaveSalvado, tomado);
    inv->AgregarItem(item);
    inv->SeleccionarItem(item);
    recogida::retirar(*this, sonido, meshes);
    if (esReactivo) object().send("accion");
}
