#pragma once
// A push button that, when clicked, sends its designer-set message to the object it drives
// (the lever box's "subirPalanca" and "bajarPalanca").

#include <string>

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class botonSecuencial : public engine::Component {
  public:
    engine::Ref<engine::Object> manejador;
    std::string mensaje;

    void onClick() override;
};
