#pragma once
// A fuse of the adder: its value in tenths, and a click that picks it, puts it back or swaps
// it with the picked one.

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class controladorSumador;

class numero : public engine::Component {
  public:
    int valor = 0;  // tenths
    engine::Ref<controladorSumador> controlador;

    void onClick() override;
    void hacerCambio();
};
