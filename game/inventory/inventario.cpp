/*
 * Keeps the carried items, draws them into the slots, slides the bar and saves the list. Changes
 * go to items and guardador together, then to ActualizarInventario for the slots and
 * salvarInventario for the store; start runs the same path backwards from the saved ids. The
 * animando flag locks opening and closing from the start of a slide until liberar clears it. The
 * item in hand is kept apart from the lists, and closing the bar lets go of it.
 */
#include "game/inventory/inventario.h"

#include <algorithm>

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"
#include "game/inventory/BaseDatosItems.h"
#include "game/inventory/imagenItem.h"
#include "game/messages/Mensaje.h"

REFUGIO_COMPONENT(inventario, t) {
    t.field("LibretaAnimada", &inventario::LibretaAnimada);
    t.field("MarcoNombre", &inventario::MarcoNombre);
    t.field("IconoInv", &inventario::IconoInv, engine::FieldKind::Picture);
    t.field("imagenesItems", &inventario::imagenesItems);
    t.field("nombre", &inventario::nombre);
    t.field("panelInventario", &inventario::panelInventario);
    t.field("boton", &inventario::boton);
    t.field("posAbierto", &inventario::posAbierto);
    t.field("posCerrado", &inventario::posCerrado);
    t.field("guardador", &inventario::guardador, engine::FieldKind::CarriedItems);
    t.field("itemSeleccionado", &inventario::itemSeleccionado, engine::FieldKind::HeldItem);
    t.readsKey(inventario::kLlave).writesKey(inventario::kLlave);
    t.op("mensajeLleno", &inventario::mensajeLleno);
    t.op("liberar", &inventario::liberar);
    t.op("abrirInventario", &inventario::abrirInventario);
    t.op("cerrarInventario", &inventario::cerrarInventario);
    t.op("Borrar", &inventario::Borrar);
    t.op("ActualizarInventario", &inventario::ActualizarInventario);
    t.op("salvarInventario", &inventario::salvarInventario);
    t.op("deseleccionarItem", &inventario::deseleccionarItem);
    t.op("animarPista", &inventario::animarPista);
}

// Falls back to a search by type also when the named object lacks the component.
inventario* inventario::buscar(engine::Runtime& rt) {
    if (engine::Object* o = rt.find("Inventario"))
        if (auto* inv = o->getComponent<inventario>()) return inv;
    return rt.findComponent<inventario>();
}

void inventario::start() {
    baseDatos = &runtime().service<BaseDatosItems>();
    engine::Store& store = runtime().store();
    // With nothing saved, the lists and slots stay as they are.
    if (!store.has(kLlave)) return;
    items.clear();
    guardador.clear();
    idsDesconocidos.clear();
    for (int32_t id : store.getInts(kLlave)) {
        log(std::to_string(id));
        if (ItemPtr it = baseDatos->item(id)) {
            items.push_back(it);
            guardador.push_back(id);
        } else {
            idsDesconocidos.push_back(id);
            log("Inventory: saved item " + std::to_string(id) +
                " is not in the item database; kept in the save, not shown");
        }
    }
    ActualizarInventario();
}

void inventario::mensajeLleno() {
    object().send(&Mensaje::Interactuar);
}

// Duplicates are allowed: each call adds one more copy to both lists, which must keep the same
// order.
void inventario::AgregarItem(const ItemPtr& itemAgregado) {
    if (!itemAgregado) {
        log("Inventory: asked to add no item");
        return;
    }
    items.push_back(itemAgregado);
    guardador.push_back(itemAgregado->id);
    // Givers that hand items out directly do not test the capacity. Refusing would lose the
    // item for good (the giver has already saved itself as given), so it is carried and saved
    // and shows as soon as a slot frees.
    if (cantidad() > numeroItems)
        log("Inventory: item " + std::to_string(itemAgregado->id) +
            " carried past the five slots; it shows once a slot frees");
    // Needed even though opening refreshes too, because abrirInventario returns early when the bar
    // is already open or sliding.
    ActualizarInventario();
    abrirInventario();
    salvarInventario();
}

// Ends the lock set by abrirInventario and cerrarInventario; deslizar arranges the call on both of
// its paths.
void inventario::liberar() {
    animando = false;
}

void inventario::abrirInventario() {
    if (animando || abierto) return;
    ActualizarInventario();
    animando = true;
    // Changes as the slide starts, not when it ends, so abierto tells where the bar is heading.
    abierto = true;
    deslizar(posAbierto, 180);
}

// A call during a slide is dropped, not queued, and then the hand keeps its item too.
void inventario::cerrarInventario() {
    if (!abierto || animando) return;
    deseleccionarItem();
    animando = true;
    abierto = false;
    deslizar(posCerrado, -180);
}

// Clears memory only. The caller must clear the store as well, as borrarPartida does, or the saved
// items return at the next start.
void inventario::Borrar() {
    items.clear();
    guardador.clear();
    idsDesconocidos.clear();
    // The item in hand went with the rest.
    if (itemSeleccionado) deseleccionarItem();
    ActualizarInventario();
}

// Resets all slots before filling them, so a removal leaves no stale picture: after 2 goes from 1,
// 2, 3, the slots show 1, 3 and an empty one.
void inventario::ActualizarInventario() {
    for (auto& slot : imagenesItems) {
        if (!slot) continue;
        slot->sprite = IconoInv;
        if (auto* ii = slot->object().getComponent<imagenItem>()) ii->item = nullptr;
    }
    // Seven items over five slots fill five; the last two wait in the list.
    const size_t llenos = std::min(items.size(), imagenesItems.size());
    for (size_t i = 0; i < llenos; ++i) {
        auto& slot = imagenesItems[i];
        if (!slot) continue;
        slot->setEnabled(true);
        slot->sprite = items[i]->sprite;
        if (auto* ii = slot->object().getComponent<imagenItem>()) {
            ii->item = items[i];
            if (!ii->inv) ii->inv = this;  // the slot may not have found us yet
            ii->actualizarPosNombre();
        }
    }
}

void inventario::salvarInventario() {
    // Works on a copy, so the unknown ids reach the store without entering guardador: 2, 5 with an
    // unknown 9 is saved as 2, 5, 9.
    std::vector<int32_t> lista = guardador;
    lista.insert(lista.end(), idsDesconocidos.begin(), idsDesconocidos.end());
    runtime().store().setInts(kLlave, std::move(lista));
}

void inventario::SeleccionarItem(const ItemPtr& item) {
    itemSeleccionado = item;
    if (item) {
        if (nombre) nombre->text = item->nombre(GameManager::Idioma);
        fundirMarco(1, kDuracionMarco);
    } else {
        // Null empties the hand, and the frame goes at once instead of over half a second.
        fundirMarco(0, 0);
        if (nombre) nombre->text.clear();
    }
}

void inventario::deseleccionarItem() {
    itemSeleccionado = nullptr;
    if (nombre) nombre->text.clear();
    fundirMarco(0, kDuracionMarco);
}

// Takes away one copy, the first in each list. A null item removes nothing but still redraws,
// saves and closes.
void inventario::removerItem(const ItemPtr& item) {
    if (item) {
        auto it = std::find_if(items.begin(), items.end(),
                               [&](const ItemPtr& x) { return mismoItem(x, item); });
        if (it != items.end()) items.erase(it);
        auto id = std::find(guardador.begin(), guardador.end(), item->id);
        if (id != guardador.end()) guardador.erase(id);
        // A hand holding the last copy of a removed item would hold nothing real.
        const bool quedaCopia = std::any_of(items.begin(), items.end(),
                                            [&](const ItemPtr& x) { return mismoItem(x, item); });
        // With 4, 7, 4 carried, removing 4 leaves a copy, so the hand is not emptied here; the
        // close below still empties it if it goes through.
        if (mismoItem(itemSeleccionado, item) && !quedaCopia) deseleccionarItem();
    }
    ActualizarInventario();
    salvarInventario();
    cerrarInventario();
}

void inventario::animarPista() {
    if (LibretaAnimada) LibretaAnimada->setActive(true);
}

// Moves the panel and turns the button over the same second. The button's turn also acts as the
// clock that releases the lock; opening turns it 180 and closing -180, which cancel out.
void inventario::deslizar(const engine::Ref<engine::RectTransform>& destino, float giro) {
    if (panelInventario && destino)
        engine::tween::move(panelInventario->object(), destino->object().position(),
                            kDuracionDeslizar);
    if (boton) {
        engine::tween::turnBy(boton->object(), {0, 0, giro}, kDuracionDeslizar)
            .setEase(engine::Ease::OutBack)
            .onComplete(this, &inventario::liberar);
    } else {
        // Without the button's turn to end the slide the bar would stay locked for good.
        invoke(&inventario::liberar, kDuracionDeslizar);
    }
}

void inventario::fundirMarco(float alfa, float duracion) {
    if (!MarcoNombre) return;
    // A fade still running (a selection fading in) would otherwise win over this one.
    engine::tween::kill(*MarcoNombre);
    engine::tween::fade(*MarcoNombre, alfa, duracion);
}
