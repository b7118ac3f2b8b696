#pragma once
// The ending: after the closing sequence the closing text is typed out, and a button wipes
// the saved game and goes back to the main menu.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"
#include "game/inventory/inventario.h"

class manejadorFinal : public engine::Component {
  public:
    engine::Ref<engine::Text> mensaje;
    Texto textoMensaje;
    engine::Ref<inventario> inv;  // found: the scene's inventory
    std::string texto;

    static constexpr float kInicioEscritura = 45;  // s after the scene starts
    static constexpr float kEscritura = 15;
    static constexpr float kVelocidad = 4;

    void start() override;
    void reinicarJuego();
    void seleccionarIdioma();
};
