#pragma once
// The help panel: each press picks, from the player's progress, the first rule whose place
// has been reached and whose step is not yet done, and shows its hint for a few seconds.
// Nothing is kept between presses; the store is read afresh every time.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"

namespace engine {
class Store;
}

class manejadorAyuda : public engine::Component {
  public:
    engine::Ref<engine::Image> fondoAyuda;
    engine::Ref<engine::Text> textoAyuda;
    std::string pista;
    Texto mensaje;
    std::vector<Texto> baseDatos;  // the hint table; entry 0 is the general hint

    // One rule: `alcanzado` stored true and `pendiente` stored false select `indice`.
    struct Regla {
        const char* alcanzado;
        const char* pendiente;
        int indice;
    };
    // In the order they are tried; the hint indices do not follow that order.
    static const std::array<Regla, 49> kReglas;

    static constexpr float kOpacidadFondo = 0.5f;
    static constexpr float kFundido = 1;
    static constexpr float kEstancia = 4;

    // The hint index the rules choose for this progress (0 when none applies).
    static int elegirPista(const engine::Store& store);

    void calcularPista();
    void seleccionarIdioma();
    void ActualizarMensaje();
    void mostrarAyuda();
};
