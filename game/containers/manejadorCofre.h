#pragma once
// The chest with a padlock: the key goes in and turns, the padlock drops, the hasp and the
// lid open on the contents, and the chest takes no more clicks.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorCofre : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    std::string llaveSalvado;
    engine::Ref<engine::Object> llave;  // the key model
    bool abierto = false;               // opened, as loaded at creation
    engine::ClipPtr sLlave;
    engine::Ref<engine::Object> candado;  // the padlock
    engine::Ref<engine::Object> placa;    // the hasp plate
    engine::Ref<engine::Object> Tapa;     // the lid
    engine::Ref<engine::Object> contenido;

    void desbloquearPuerta();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &abierto, llaveSalvado}; }
    void restaurar() override;

  private:
    void abrir(float duracionPlaca, float duracionTapa, float retrasoTapa);
};
