#pragma once
// The item database: every item of the game by its number, read from content/items.json.
//
// items.json is either a list of items or an object of items keyed by their number:
//   [ {"id": 0, "sprite": "icono_llave", "nombreEN": "Key", "nombreES": "Llave", ...}, ... ]
//   { "0": {"sprite": "icono_llave", "nombreEN": "Key", ...}, ... }
// With the content loader as the runtime's scene source the table is read on first use;
// tests and tools fill it with agregar() or cargar().

#include <map>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "game/inventory/Item.h"

class BaseDatosItems : public engine::Service {
  public:
    explicit BaseDatosItems(engine::Runtime& rt) : Service(rt) {}

    // The item numbered `id`, or null when the game has no such item.
    ItemPtr item(int32_t id);
    std::vector<ItemPtr> todos();

    // Adds or replaces one item (a database built by hand is not read from content).
    ItemPtr agregar(Item item);
    // Replaces the database with the items of an items.json document. Returns one finding
    // line per fault ("items.json: 3: nombreDE: ..."); faulty items are left out, items with a
    // missing name are kept with that name empty.
    std::vector<std::string> cargar(const engine::Json& doc,
                                    const std::string& archivo = "items.json");

  private:
    void asegurarCargada();

    std::map<int32_t, ItemPtr> items_;
    bool cargada_ = false;
};
