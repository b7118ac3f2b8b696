#pragma once
// An inventory item: its number, its slot picture and its name in each language. Items are
// content (content/items.json), shared read-only by every scene of a run.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/codecs.h"

struct Item {
    int32_t id = 0;
    std::string sprite;  // picture by content name
    std::string nombreEN, nombreES, nombreIT, nombreFR, nombreDE;

    // The name in `idioma` by the game's language rule (unknown codes read as English).
    std::string nombre(const std::string& idioma) const;
};

// Items are shared: the database holds them and scenes, inventories and hands point at them.
using ItemPtr = std::shared_ptr<const Item>;

// The same item: two present items with one id.
bool mismoItem(const ItemPtr& a, const ItemPtr& b);

// In scene data an item is named by its number in items.json ("itemRequerido": 3), or null
// for none. Numbers rather than names: the number is what the save file stores, so the scene,
// the item table and a saved inventory all speak of an item the same way.
template <>
struct engine::FieldCodec<ItemPtr> {
    static constexpr engine::FieldKind kind = engine::FieldKind::Item;
    static const char* name() { return "item"; }
    static void read(ItemPtr& v, const Json& j, ReadContext& ctx);
    static Json write(const ItemPtr& v) { return v ? Json(v->id) : Json(nullptr); }
};
