#pragma once
// The piano's reset button: it empties the entry and the display and sinks along its local Z.
// It checks nothing, and once the piano is open it is dead.

#include "game/locks/manejadorPiano.h"
#include "game/locks/teclaCodigo.h"

namespace teclas {
inline constexpr teclaCodigo::Pulsacion kResetPiano{teclaCodigo::Eje::Z, 0.009f, true,
                                                    "Tocaste Tecla"};
}  // namespace teclas

class resetPiano : public teclaDe<manejadorPiano, teclas::kResetPiano> {
  protected:
    void entrar(cerraduraCodigo& c) override;
    bool compruebaAlSubir() const override { return false; }
};
