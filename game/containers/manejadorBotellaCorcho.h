#pragma once
// The corked bottle with a hidden compartment: the corkscrew spins the cork out with a pop
// and the compartment rises with the contents.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorBotellaCorcho : public contenedorItem {
  public:
    engine::Ref<engine::Object> compartimiento;
    engine::Ref<engine::Object> contenido;
    engine::Ref<engine::Object> sacacorchos;  // the corkscrew model
    engine::Ref<engine::AudioSource> sonido;  // own
    std::string llaveSalvado;
    bool activada = false;  // opened, as loaded at creation
    engine::ClipPtr sCorcho;

    void repSonidoCorcho();
    void quitarSacacorchos();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &activada, llaveSalvado}; }
    void restaurar() override;
};
