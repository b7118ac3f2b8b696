#pragma once
// A finger hole of the rotary dial: a click dials its digit.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/locks/manejadorRotatorioTelefono.h"

class tocarNumeroRotatorio : public engine::Component {
  public:
    engine::Ref<manejadorRotatorioTelefono> manejador;
    int valor = 0;  // 0 to 9

    void onClick() override;
};
