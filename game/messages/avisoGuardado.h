#pragma once
// Tells the player on the message panel when progress stops reaching the save file (a full
// disk, a save that could not be opened) and again when it is kept once more: once each way,
// however many writes fail in between. A change while no room with a panel is shown is told
// when the next one starts.

#include "engine/core/component.h"
#include "game/core/Texto.h"
#include "game/messages/mostrarMensaje.h"

class avisoGuardado : public engine::Component {
  public:
    engine::Ref<mostrarMensaje> notificacion;  // found at creation: the scene's first panel
    Texto sinGuardar;
    Texto guardadoDeNuevo;
    float duracion = 6;

    void start() override;
    void onDestroy() override;
    // Shows what the player has not been told yet about the store, if anything.
    void avisar();

    // What the player was last told, for the whole run: progress kept, or not.
    struct Contado {
        bool guardando = true;
    };
};
