#pragma once
// The trunk with a card reader: the key card slides in, the reader's screen turns green with
// its tone, the latches spring, the card comes out and the lid opens on the contents.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game/containers/contenedorItem.h"

class manejadorBaul : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;            // own; its clip is the reader's tone
    engine::Ref<engine::Object> tarjeta;                // the key-card model
    engine::Ref<engine::Object> tapa;                   // the lid
    engine::Ref<engine::MeshRenderer> PantallaTarjeta;  // the reader's screen
    std::vector<engine::Ref<engine::Object>> seguros;   // the latches
    engine::Ref<engine::Object> contenido;
    bool abierto = false;  // opened, as loaded at creation
    std::string llaveSalvado;

    void esconderTarjeta();
    void rsonido();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &abierto, llaveSalvado}; }
    void restaurar() override;

  private:
    void abrirSeguros(float duracion, float retraso);
};
