#pragma once
// The derecha leaf of a sideboard: a click toggles its flag and has the sideboard (its
// parent object's manejadorCredenza) slide it open or closed.

#include "engine/core/component.h"

class puertaDerechaCredenza : public engine::Component {
  public:
    bool abierto = false;

    void onClick() override;
    void abrir();
};
