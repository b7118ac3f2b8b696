#pragma once
// The launch console: three single-digit counters, each with its screen and button. A press
// advances its counter (9 goes back to 0); whenever the three show the launch combination the
// camera flies to the vault door and the door lowers bar 0. There is no solved state: every
// press that lands on the combination lowers the bar again. The counters are not saved.

#include <array>

#include "engine/render/text_mesh.h"
#include "game/mechanisms/cerrojoBobeda.h"

class manejadorCodigoLanzamiento : public cerrojoBobeda {
  public:
    // The combination, one digit per counter; the launch orders in the room carry it.
    static constexpr std::array<int, 3> kCombinacion{4, 7, 2};

    int codigoA = 0, codigoB = 0, codigoC = 0;
    engine::Ref<engine::TextMesh> pantallaA, pantallaB, pantallaC;

    // Counter 0, 1 or 2 one step on, its screen, then the check; any other index is ignored.
    void actualizarPantalla(int indice);
    void comprobar();

  protected:
    int barra() const override { return 0; }
};
