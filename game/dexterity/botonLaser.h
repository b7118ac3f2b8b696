#pragma once
// One of the laser's three buttons: the next position, the next colour, or fire. It acts as
// it is pressed and does not move.

#include "engine/core/tracked.h"
#include "game/dexterity/botonSostenido.h"

class manejadorRayoLaser;

class botonLaser : public botonSostenido {
  public:
    engine::Ref<manejadorRayoLaser> padre;
    int miFuncion = 0;  // 0 next position, 1 next colour, 2 fire

  protected:
    void presionar() override;
};
