/*
 * Shared behaviour of containers: start restores the open state from the store, the sound and
 * shake helpers answer the player, and entregar hands an item to the inventory or, without one, to
 * the saved list. The fields they work on are reached through the pointers that forma() supplies,
 * and an item still owed in debido_ is handed over on destruction.
 */
#include "game/containers/contenedorItem.h"

#include "engine/core/codecs.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

REFUGIO_COMPONENT(contenedorItem, t) {
    t.op("animarAbierto", &contenedorItem::animarAbierto);
}

namespace {
constexpr float kDuracionTraba = 1;
constexpr int kVibracionesTraba = 10;
constexpr float kElasticidadTraba = 1;
}  // namespace

void contenedorItem::start() {
    Forma f = forma();
    // sonido must point to a field, even one holding no source yet; inv and abierto may be null.
    if (!*f.sonido) *f.sonido = object().getComponent<engine::AudioSource>();
    if (f.inv) *f.inv = inventario::buscar(runtime());
    if (!f.abierto) return;
    // An empty key would be shared by every container the scene left without one.
    *f.abierto = !f.llave.empty() && runtime().store().getBool(f.llave, false);
    if (*f.abierto) restaurar();
}

void contenedorItem::onDestroy() {
    if (debido_) entregar(debido_);
}

void contenedorItem::sonar() {
    if (auto& s = *forma().sonido) s->play();
}

void contenedorItem::sonarUnaVez(const engine::ClipPtr& clip) {
    if (auto& s = *forma().sonido; s && clip) s->playOneShot(clip);
}

void contenedorItem::entregar(const ItemPtr& item) {
    const ItemPtr dado = item;  // `item` may be the debt itself
    // Cleared before the handover, so onDestroy does not give the same item again.
    debido_.reset();
    if (!dado) {
        log(typeName() + ": no item to hand over");
        return;
    }
    engine::Ref<::inventario>* inv = forma().inv;
    if (inv && *inv && !(*inv)->object().destroying()) {
        (*inv)->AgregarItem(dado);
        return;
    }
    engine::Store& store = runtime().store();
    // The item joins the ids already saved: 3, 7 with item 5 becomes 3, 7, 5.
    std::vector<int32_t> guardados = store.getInts(inventario::kLlave);
    guardados.push_back(dado->id);
    store.setInts(inventario::kLlave, std::move(guardados));
    log(typeName() + ": item " + std::to_string(dado->id) +
        " saved straight into the carried items");
}

void contenedorItem::rechazar(const engine::Ref<engine::Object>& pieza, engine::Vec3 golpe,
                              const engine::ClipPtr& clip) {
    sonarUnaVez(clip);
    if (!pieza) return;
    // Ends the previous shake first, so two of them do not turn the piece at once.
    traba_.kill(true);
    traba_ = engine::tween::punchRotation(*pieza, golpe, kDuracionTraba, kVibracionesTraba,
                                          kElasticidadTraba);
}
