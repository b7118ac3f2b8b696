#pragma once
// What the four puzzles that each hold one bar of the vault door share: once solved, the
// camera flies to the door's viewpoint (its rotation unchanged, no view node involved) and
// the door lowers that puzzle's bar. Each puzzle says which bar is its own.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tracked.h"

class manejadorPuertaBobeda;

class cerrojoBobeda : public engine::Component {
  public:
    static constexpr float kViaje = 1;  // seconds of the camera's flight to the door

    engine::Ref<manejadorPuertaBobeda> Bobeda;  // the vault door
    engine::Ref<engine::Object> nodoSeguridad;  // the door's viewpoint

    // The main camera to the viewpoint's world position.
    void viajarNodo();
    // The flight, then the door lowers this puzzle's bar.
    void bajarBarra();

  protected:
    virtual int barra() const = 0;  // 0 to 3
};
