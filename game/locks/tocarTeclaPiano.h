#pragma once
// A key of the piano: it plays its own note, solved or not, enters its name while the piano
// is unsolved, and sinks a little along its local vertical and back up.

#include "game/locks/manejadorPiano.h"
#include "game/locks/teclaCodigo.h"

namespace teclas {
inline constexpr teclaCodigo::Pulsacion kPiano{teclaCodigo::Eje::Y, 0.008f, false, "Tocaste Tecla"};
}  // namespace teclas

using tocarTeclaPiano = teclaDe<manejadorPiano, teclas::kPiano>;
