#pragma once
// The ceiling projector: its picture shows, with its sound.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorProyectorTecho : public contenedorItem {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::Ref<engine::Object> telon;        // the projected picture
    std::string llaveSalvado;
    bool resuelto = false;  // on, as loaded at creation

    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;
};
