#pragma once
// A plain button back to the main menu.

#include "engine/core/component.h"

class volverMenu : public engine::Component {
  public:
    static constexpr float kVelocidad = 2;

    void volver();
};
