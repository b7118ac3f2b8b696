#pragma once
// The reset key of the parents' safe: it clears the entry and the display, and sinks a
// little deeper than the digits; dead once the safe is open.

#include "game/locks/ManejadorCajaFuertePadres.h"
#include "game/locks/teclaCodigo.h"

namespace teclas {
inline constexpr teclaCodigo::Pulsacion kReset{teclaCodigo::Eje::Z, 0.009f, true, "Tocaste Tecla"};
}  // namespace teclas

class botonReset : public teclaDe<ManejadorCajaFuertePadres, teclas::kReset> {
  protected:
    void entrar(cerraduraCodigo& c) override;
};
