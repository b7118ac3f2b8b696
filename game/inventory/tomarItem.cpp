#include "game/inventory/tomarItem.h"

#include "engine/core/codecs.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

REFUGIO_COMPONENT(tomarItem, t) {
    t.field("item", &tomarItem::item);
    t.givesItem("item");
    t.field("llaveSalvado", &tomarItem::llaveSalvado);
    t.saveKey("llaveSalvado", true, true);
    t.field("tomado", &tomarItem::tomado);
    t.field("esReactivo", &tomarItem::esReactivo);
    t.op("desactivar", &tomarItem::desactivar);
    t.op("rearmar", &tomarItem::rearmar);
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

void tomarItem::rearmar() {
    cancelInvoke(&tomarItem::desactivar);
    tomado = false;
    object().setActive(true);
    for (auto* volumen : object().getComponents<engine::Collider>()) volumen->setEnabled(true);
    // The model's own meshes and those of its active children; what the scene keeps hidden
    // below it stays hidden.
    for (auto* malla : object().getComponentsInChildren<engine::MeshRenderer>(false))
        malla->setEnabled(true);
    meshes.clear();
}
