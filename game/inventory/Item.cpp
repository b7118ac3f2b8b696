/*
 * Turns an item into its shown name and scene numbers into shared items from BaseDatosItems.
 */
#include "game/inventory/Item.h"

#include "game/core/Texto.h"
#include "game/inventory/BaseDatosItems.h"

std::string Item::nombre(const std::string& idioma) const {
    // Through Texto so that the language rule lives in one place.
    Texto t{nombreEN, nombreES, nombreIT, nombreFR, nombreDE, true};
    return t.en(idioma);
}

// Compares ids, not pointers, since a reloaded database holds new objects for the same items.
bool mismoItem(const ItemPtr& a, const ItemPtr& b) {
    return a && b && a->id == b->id;
}

void engine::FieldCodec<ItemPtr>::read(ItemPtr& v, const Json& j, ReadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_number_integer()) {
        ctx.error("expected an item number from items.json or null, found " +
                  engine::detail::describe(j));
        return;
    }
    // Range is tested before narrowing: 4294967299 would otherwise wrap to item 3.
    const auto id = j.get<int64_t>();
    auto& baseDatos = ctx.runtime().service<BaseDatosItems>();
    if (id >= INT32_MIN && id <= INT32_MAX) v = baseDatos.item(static_cast<int32_t>(id));
    if (!v) ctx.error("no item " + std::to_string(id) + " in items.json");
}
