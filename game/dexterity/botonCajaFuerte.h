#pragma once
// A dial safe's turn button: held, the dial turns left or right. It does not move.

#include "engine/core/tracked.h"
#include "game/dexterity/botonSostenido.h"

class cajaFuertePerilla;

class botonCajaFuerte : public botonSostenido {
  public:
    engine::Ref<cajaFuertePerilla> manejador;  // either safe
    bool esDerecha = false;                    // true for the right-turn button

  protected:
    void presionar() override;
    void soltar() override;

  private:
    bool* bandera() const;
};
