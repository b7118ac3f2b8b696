#pragma once
// One of the wave screen's four held buttons: while it is held the handler raises or lowers
// the player's wave's frequency or amplitude; each release tests the wave.

#include "engine/core/tracked.h"
#include "game/dexterity/botonSostenido.h"

class manejadorOndas;

class modificarOnda : public botonSostenido {
  public:
    engine::Ref<manejadorOndas> manejador;
    int miValor = 0;  // 0 frequency up, 1 frequency down, 2 amplitude up, 3 amplitude down

    static constexpr float kProfundidad = 0.01f;  // sinks along its local Z

  protected:
    Movimiento movimiento() const override { return {Eje::Z, kProfundidad}; }
    void presionar() override;
    void soltar() override;

  private:
    bool* bandera() const;
};
