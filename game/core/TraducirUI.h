#pragma once
// A fixed UI label shown in the current language.

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"

class TraducirUI : public engine::Component {
  public:
    engine::Ref<engine::Text> mensaje;
    Texto textoMensaje;
    std::string texto;

    void start() override;
    void seleccionarIdioma();
};
