#pragma once
// A button of the coordinate panel: held, an arrow slides its bar; released, the bar stops
// and the panel looks whether the bar is due. The check button reads the cell when pressed.

#include "game/dexterity/botonSostenido.h"
#include "game/dexterity/manejadorCoordenadas.h"

class botonCoordenadas : public botonSostenido {
  public:
    static constexpr float kHundir = 0.03f;

    engine::Ref<manejadorCoordenadas> manejador;
    int miValor = 0;  // 0 left, 1 right, 2 up, 3 down, 4 check

  protected:
    Movimiento movimiento() const override { return {Eje::Y, kHundir}; }
    void presionar() override;
    void soltar() override;

  private:
    bool* bandera() const;
};
