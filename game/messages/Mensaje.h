#pragma once
// A clickable object that shows its own localized description on the message panel.

#include <string>

#include "engine/core/component.h"
#include "game/core/Texto.h"
#include "game/messages/mostrarMensaje.h"

class Mensaje : public engine::Component {
  public:
    engine::Ref<mostrarMensaje> notificacion;  // found at creation: the scene's first panel
    Texto textoMensaje;
    std::string mensaje;
    float duracion = 3;

    void start() override;
    void seleccionarIdioma();
    void Interactuar();
    void onClick() override { Interactuar(); }
};
