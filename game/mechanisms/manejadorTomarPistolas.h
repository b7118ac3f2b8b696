#pragma once
// The plasma gun lying on the gun base: taking it (its reactive pick-up sends "accion")
// locks the archive again.

#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "game/mechanisms/manejadorBasePistola.h"

class manejadorTomarPistolas : public engine::Component {
  public:
    engine::Ref<manejadorBasePistola> manejador;

    void accion();
};
