#pragma once
// The hologram projector fed with a cartridge: the cartridge slides in, the hologram shows
// with a sound, and the projector's own controls become reachable.

#include <string>

#include "engine/audio/audio_source.h"
#include "game/containers/contenedorItem.h"

class manejadorHoloProyector : public contenedorItem {
  public:
    engine::Ref<engine::Object> cartucho;     // the cartridge model
    engine::Ref<engine::AudioSource> sonido;  // own
    engine::ClipPtr sInsertar;
    engine::Ref<engine::Object> proyeccion;        // the hologram
    engine::Ref<engine::Object> volumenControles;  // the controls' clickable volume
    std::string llaveSalvado;
    bool resuelto = false;  // fed, as loaded at creation

    void proyectar();
    void animarAbierto() override;

  protected:
    Forma forma() override { return {&sonido, nullptr, &resuelto, llaveSalvado}; }
    void restaurar() override;

  private:
    void habilitarControles();
};
