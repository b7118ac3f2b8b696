#pragma once
// The garden's stuck door: with the right item it gives with a sound and the way through
// opens a second later. Without it the handle shakes (one shake at a time).

#include <string>

#include "engine/audio/audio_source.h"
#include "game/mechanisms/puertaItem.h"

class manejadorPuertaAtascada : public puertaItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sCerrado, sAbrir;
    std::string llaveSalvado;
    engine::Ref<engine::Object> Manecilla;       // the handle
    engine::Ref<engine::Object> volumenAbierto;  // through the doorway
    engine::Ref<engine::Object> volumenCerrado;  // the stuck door
    bool abierta = false;                        // open, as loaded at creation

    static constexpr float kRetrasoApertura = 1;

    void abrirPuerta();
    void animarCerrado();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &abierta, llaveSalvado}; }
    void restaurar() override { abrirPuerta(); }
};
