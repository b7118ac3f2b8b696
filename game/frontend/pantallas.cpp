#include "game/frontend/pantallas.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/scene_fade/scene_fade.h"
#include "engine/store/store.h"
#include "game/inventory/inventario.h"

bool fundirANegro(engine::Component& quien, const std::string& escena, float velocidad) {
    return quien.runtime().service<engine::SceneFade>().fade(escena, engine::Color::black(),
                                                             velocidad);
}

void borrarPartida(engine::Component& quien, inventario* inv) {
    // The store forgets every value in memory even when the disk refuses; the game goes on
    // from nothing, and the developer hears about the file.
    if (!quien.runtime().store().deleteAll())
        quien.log("The save file could not be deleted from the disk; the game restarts anyway");
    if (inv)
        inv->Borrar();
    else
        quien.log("No inventory in this scene to empty");
}
