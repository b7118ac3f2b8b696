#pragma once
// The whiteboard wiped with the eraser: the scribbles that hide the clue fade away and the
// clue goes into the notebook.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "game/containers/contenedorItem.h"

class manejadorPizarra : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> borrador;     // the eraser model
    engine::MaterialPtr garabatos;            // the scribbles over the clue
    std::string llaveSalvado;
    bool resuelto = false;  // wiped, as loaded at creation

    static constexpr float kDuracionBorrar = 5;

    // The scribbles become this board's own material first (see hacerPropiosGarabatos).
    void start() override;
    void borrarPizarra();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;

  private:
    // The scribble material is a content asset that outlives the scene: wiping the asset
    // itself would leave every later board of the run wiped, a new game's too. The board's
    // renderers get a copy of their own, and the wipe fades that.
    void hacerPropiosGarabatos();
    void borrarGarabatos(float duracion);
};
