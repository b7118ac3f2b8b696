#pragma once
// The open/close button of the inventory bar.

#include "engine/core/component.h"
#include "game/inventory/inventario.h"

class abrirInventario : public engine::Component {
  public:
    engine::Ref<inventario> inv;  // found at creation

    void start() override;
    // Bound to the button: closes the bar if it is open, else opens it.
    void activarInventario();
};
