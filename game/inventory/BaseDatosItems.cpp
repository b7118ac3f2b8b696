/*
 * Builds the item table from JSON and answers lookups by number. A lookup first passes through
 * asegurarCargada, which on first use fetches the document and hands it to cargar; cargar runs
 * each entry through Lector and stores the accepted ones as shared constant items. Faults do not
 * stop the load: they gather in one findings list, which cargar returns as lines and
 * asegurarCargada logs. The cargada_ flag ties it together, since whichever way the table is first
 * filled, content is not read over it later.
 */
#include "game/inventory/BaseDatosItems.h"

#include "engine/content/content_loader.h"
#include "engine/content/findings.h"
#include "engine/core/runtime.h"

namespace {

constexpr const char* kArchivo = "items.json";

// Checks entries and records their faults. It holds references only, so the findings and the file
// name must outlive it.
struct Lector {
    engine::content::Findings& hallazgos;
    const std::string& archivo;

    void falta(const std::string& donde, const std::string& campo, const std::string& que) {
        hallazgos.add(archivo, donde, campo, que);
    }

    // One item; `idClave` is the number its map key gives (nullopt in the list form).
    std::optional<Item> leer(const engine::Json& j, const std::string& donde,
                             std::optional<int64_t> idClave) {
        if (!j.is_object()) {
            falta(donde, "",
                  "expected an item {\"id\": ..., \"sprite\": ...}, found " +
                      engine::detail::describe(j));
            return std::nullopt;
        }
        Item it;
        std::optional<int64_t> id = idClave;
        if (auto f = j.find("id"); f != j.end()) {
            if (!f->is_number_integer()) {
                falta(donde, "id",
                      "expected a whole number, found " + engine::detail::describe(*f));
                return std::nullopt;
            }
            // An entry under a key may leave its id out, but may not contradict the key: "3" with
            // an id of 4 is rejected.
            if (idClave && *idClave != f->get<int64_t>()) {
                falta(donde, "id", "differs from the item's key");
                return std::nullopt;
            }
            id = f->get<int64_t>();
        }
        if (!id) {
            falta(donde, "id", "missing");
            return std::nullopt;
        }
        // Checked in 64 bits, before the cast below could wrap a larger number into another item's
        // id.
        if (*id < 0 || *id > INT32_MAX) {
            falta(donde, "id", "must be a number from 0 up");
            return std::nullopt;
        }
        it.id = static_cast<int32_t>(*id);
        // One table serves both the reading of the text fields and the check for unknown names, so
        // a field added here is known to both.
        std::pair<const char*, std::string*> cadenas[] = {
            {"sprite", &it.sprite},     {"nombreEN", &it.nombreEN}, {"nombreES", &it.nombreES},
            {"nombreIT", &it.nombreIT}, {"nombreFR", &it.nombreFR}, {"nombreDE", &it.nombreDE}};
        // A missing or mistyped text is reported but does not reject the item; the field stays
        // empty.
        for (auto& [campo, destino] : cadenas) {
            auto f = j.find(campo);
            if (f == j.end()) {
                falta(donde, campo, "missing");
            } else if (!f->is_string()) {
                falta(donde, campo, "expected a string, found " + engine::detail::describe(*f));
            } else {
                *destino = f->get<std::string>();
            }
        }
        for (auto& [clave, valor] : j.items()) {
            bool conocida = clave == "id";
            for (auto& [campo, destino] : cadenas) conocida = conocida || clave == campo;
            if (!conocida) falta(donde, clave, "unknown item field");
        }
        return it;
    }
};

}  // namespace

// The first call may read the whole table; an unknown number gives null.
ItemPtr BaseDatosItems::item(int32_t id) {
    asegurarCargada();
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second;
}

// Ordered by ascending id, as the map keeps its keys.
std::vector<ItemPtr> BaseDatosItems::todos() {
    asegurarCargada();
    std::vector<ItemPtr> out;
    for (auto& [id, it] : items_) out.push_back(it);
    return out;
}

// Marks the table as loaded, so a later lookup does not replace hand-made items with the
// content's.
ItemPtr BaseDatosItems::agregar(Item item) {
    cargada_ = true;
    auto ptr = std::make_shared<const Item>(std::move(item));
    items_[ptr->id] = ptr;
    return ptr;
}

std::vector<std::string> BaseDatosItems::cargar(const engine::Json& doc,
                                                const std::string& archivo) {
    cargada_ = true;
    // Items already handed out survive this, because their holders share ownership; they keep the
    // old data.
    items_.clear();
    engine::content::Findings hallazgos;
    Lector lector{hallazgos, archivo};
    auto guardar = [&](std::optional<Item> it, const std::string& donde) {
        if (!it) return;
        // The first entry with a number wins. In the object form "3" and "03" both parse to 3, so
        // the second is reported here.
        if (items_.count(it->id)) {
            lector.falta(donde, "id", "item " + std::to_string(it->id) + " is given twice");
            return;
        }
        // The move may run before the key is read; id is a plain integer, so it keeps its value
        // after the move.
        items_[it->id] = std::make_shared<const Item>(std::move(*it));
    };
    if (doc.is_array()) {
        for (size_t i = 0; i < doc.size(); ++i)
            guardar(lector.leer(doc[i], "[" + std::to_string(i) + "]", std::nullopt),
                    "[" + std::to_string(i) + "]");
    } else if (doc.is_object()) {
        for (auto& [clave, valor] : doc.items()) {
            size_t fin = 0;
            long long id = -1;
            try {
                id = std::stoll(clave, &fin);
            } catch (const std::exception&) {
                fin = 0;
            }
            // stoll stops at the first character it can't use: "3a" gives 3 with fin 1 against a
            // size of 2, so the key is refused. Text without a number, or one too large, throws
            // and arrives here with fin 0.
            if (fin == 0 || fin != clave.size()) {
                lector.falta(clave, "", "an item's key must be its number");
                continue;
            }
            guardar(lector.leer(valor, clave, id), clave);
        }
    } else {
        hallazgos.add(archivo, "", "", "expected a list of items or an object of items by number");
    }
    return hallazgos.lines();
}

void BaseDatosItems::asegurarCargada() {
    if (cargada_) return;
    // Set before the attempt, so a failed read is not repeated, nor its error logged again, at
    // each lookup.
    cargada_ = true;
    auto* contenido = dynamic_cast<engine::ContentLoader*>(runtime().sceneSource());
    if (!contenido) return;
    std::string error;
    auto doc = contenido->json(kArchivo, &error);
    if (!doc) {
        // Every scene that names an item will report it too; one line says why.
        if (!error.empty()) runtime().log().write(error);
        return;
    }
    for (auto& linea : cargar(*doc, kArchivo)) runtime().log().write(linea);
}
