#pragma once
// A number wheel of the table clock: each click turns it one digit, a tenth of a turn.

#include "engine/core/tracked.h"
#include "game/arrangement/giroPaso.h"

class manejadorRelojMesa;

class rotarNumero : public giroPaso {
  public:
    engine::Ref<manejadorRelojMesa> manejador;

    static constexpr Paso kPaso{{-36, 0, 0}, 0.3f, engine::Ease::OutExpo};

    // The turn ended: clicks are taken again and the wheels are checked.
    void liberar() { terminar(); }

  protected:
    const Paso& paso() const override { return kPaso; }
    void comprobarManejador() override;
};
