#pragma once
// A button of the launch console: a click advances its counter, sounds and sinks the button
// and lets it rise again. Presses are never blocked.

#include "game/locks/manejadorCodigoLanzamiento.h"
#include "game/locks/teclaCodigo.h"

class botonCodigoLanzamiento : public teclaCodigo {
  public:
    int indice = 0;  // 0, 1 or 2: counter A, B or C
    engine::Ref<manejadorCodigoLanzamiento> manejador;

  protected:
    const Pulsacion& pulsacion() const override;
    cerraduraCodigo* cerradura() const override { return nullptr; }
    void alPulsar() override;
    bool compruebaAlSubir() const override { return false; }
};
