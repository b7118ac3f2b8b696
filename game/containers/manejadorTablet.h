#pragma once
// The tablet in its holder: every click switches its picture between closed and open, and the
// store remembers which it shows.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"
#include "engine/render/mesh_renderer.h"

class manejadorTablet : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sonido;  // own
    std::string llaveSalvado;
    bool abierto = false;
    std::string abierta, cerrada;            // the open and the closed picture
    engine::Ref<engine::MeshRenderer> rend;  // the surface showing the picture

    // Own audio source; a tablet saved open shows its open picture, otherwise the scene's own.
    void start() override;
    void onClick() override;

  private:
    void mostrar(const std::string& imagen);
};
