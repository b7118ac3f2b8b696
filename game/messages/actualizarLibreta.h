#pragma once
// One note of the notebook, on the object that reveals it: the first time it is taken the
// notebook turns to its page and the note-taken animation plays; the store remembers it.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "game/inventory/inventario.h"
#include "game/messages/manejadorLibreta.h"

class actualizarLibreta : public engine::Component {
  public:
    std::string llaveSalvado;  // this note has been taken
    bool anotado = false;
    engine::Ref<inventario> inv;        // found: the scene's inventory
    bool esTactil = false;              // a click on the object takes the note too
    engine::Ref<manejadorLibreta> lib;  // found: the scene's notebook
    int32_t pagina = 0;

    void start() override;
    void ActualizarLibreta();
    void onClick() override;
};
