#pragma once
// A book of the shelf: a click on it picks it, puts it back or swaps it with the picked one.

#include "engine/core/component.h"
#include "engine/core/tracked.h"

class ManejadorLibros;

class seleccionarLibro : public engine::Component {
  public:
    engine::Ref<ManejadorLibros> controlador;
    bool animarArriba = false;  // lifts along its own up axis, else its forward axis

    void onClick() override;
    void hacerCambio();
};
