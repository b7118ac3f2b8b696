#pragma once
// A key of the study's security panel: a click sounds it, enters its object's name into the
// panel's entry (until the code is in) and sinks it a hair; back at rest, the panel looks for
// its code.

#include "game/locks/manejadorTripleAutenticacion.h"
#include "game/locks/teclaCodigo.h"

class presionarBotonEntrada : public teclaCodigo {
  public:
    engine::Ref<manejadorTripleAutenticacion> manejador;
    bool animando = false;  // kept for the scene data; the key never waits

    void comprobar() override;

  protected:
    const Pulsacion& pulsacion() const override;
    cerraduraCodigo* cerradura() const override { return nullptr; }
    void alPulsar() override;
};
