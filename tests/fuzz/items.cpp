// The item table, items.json, read into the item database and listed.

#include "engine/content/json_files.h"
#include "engine/core/runtime.h"
#include "fuzz_support.h"
#include "game/inventory/BaseDatosItems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::registerTypes();
    engine::content::Parsed p = engine::content::parseJson(fuzz::text(data, size), "items.json");
    if (!p.doc) return 0;
    engine::Runtime rt;
    BaseDatosItems db(rt);
    db.cargar(*p.doc);
    for (const ItemPtr& item : db.todos()) db.item(item->id);
    return 0;
}
