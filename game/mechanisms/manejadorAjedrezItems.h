#pragma once
// The chess set that misses four pieces. Each piece item used on it appears on the board;
// with all four in place the old set gives way to the new one and the screen shows that
// the game is loading.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/tracked.h"
#include "engine/ui/graphic.h"
#include "game/core/Texto.h"
#include "game/mechanisms/receptorItems.h"

class manejadorAjedrezItems : public receptorItems {
  public:
    engine::Ref<engine::Text> pantalla;
    std::string llaveSalvadoA, llaveSalvadoB, llaveSalvadoC, llaveSalvadoD;
    bool resueltoA = false, resueltoB = false, resueltoC = false, resueltoD = false;
    ItemPtr itemRequeridoA, itemRequeridoB, itemRequeridoC, itemRequeridoD;
    // The pieces on the board, hidden until placed.
    engine::Ref<engine::Object> PiezaA, PiezaB, PiezaC, PiezaD;
    engine::ClipPtr sColocar;
    engine::Ref<engine::Object> piezasActuales;  // the set shown before completion
    engine::Ref<engine::Object> piezasNuevas;    // and the one after, to the own clip
    Texto mCargando;
    std::string mensajeCargando;

    static constexpr const char* kCompletado = "ajedrezCompletado";

    void seleccionarIdioma() override;
    void comprobar();
    void recolocar();

  protected:
    std::vector<Requerido> requeridos() override;
    void colocar(size_t i) override;
    void restaurar() override;

  private:
    std::vector<engine::Ref<engine::Object>> piezas() const;
};
