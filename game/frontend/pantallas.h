#pragma once
// What the front-end screens share: going to another screen behind a black fade, and
// wiping the saved game.

#include <string>

namespace engine {
class Component;
}
class inventario;

// Fade to black at `velocidad` (opacity per second), load `escena`, clear again. False when
// the loader ignored it (a fade already runs).
bool fundirANegro(engine::Component& quien, const std::string& escena, float velocidad);

// The restart: the whole save file goes, and the inventory in memory with it. The language
// and the option flags of this run stay as they are.
void borrarPartida(engine::Component& quien, inventario* inv);
