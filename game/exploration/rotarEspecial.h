#pragma once
// A lid or a door on a hinge: a click turns it open by (gradosX, gradosY, gradosZ) about its
// own axes, the next click turns it back. Clicks are ignored while it turns or while locked.

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/tracked.h"

class rotarEspecial : public engine::Component {
  public:
    bool animando = false;
    engine::Ref<engine::AudioSource> sonido;  // found: its own audio source
    bool conLlave = false;
    engine::ClipPtr sonidoRotar;
    bool abierto = false;
    float duracion = 3;
    float gradosX = 90;
    float gradosY = 90;
    float gradosZ = 90;

    void start() override;
    void onClick() override;

    void liberar();
    void Interactuar();
};
