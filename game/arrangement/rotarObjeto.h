#pragma once
// A cat figure: each click turns it an eighth of a turn about its vertical axis.

#include "engine/core/tracked.h"
#include "game/arrangement/giroPaso.h"

class manejadorGatos;

class rotarObjeto : public giroPaso {
  public:
    engine::Ref<manejadorGatos> manejador;

    static constexpr Paso kPaso{{0, 45, 0}, 0.5f, engine::kDefaultEase};

    // The turn ended: clicks are taken again and the figures are checked.
    void comprobar() { terminar(); }

  protected:
    const Paso& paso() const override { return kPaso; }
    void comprobarManejador() override;
};
